/*
 * Runs the whole bake from command line to written atlas, stopping at the first stage that fails.
 * The manifest is read first because its settings drive the font, the sprites and the layout; the
 * font and sprites are then baked, composed into one image and saved as a PNG with a JSON
 * description. Neither output is written until everything has been baked and fits. Bad options
 * give exit code 2, failures in the later stages give 1, and success gives 0.
 */
#include "tools/atlas/BakeCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "tools/atlas/AtlasComposer.h"
#include "tools/atlas/FontBaker.h"
#include "tools/atlas/GreyPng.h"
#include "tools/atlas/Manifest.h"
#include "tools/atlas/SpriteBaker.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: ringmerge-atlas --manifest sprites.json --font Font.ttf --pictures DIR --out DIR";
constexpr int kMaxAtlasSize = 4096;

// Fills opts with one value for each of the four names, all of which are required. An option given
// twice keeps its last value.
bool ParseOptions(const std::vector<std::string>& args, std::map<std::string, std::string>& opts,
                  std::ostream& err) {
    const std::vector<std::string> names = {"--manifest", "--font", "--pictures", "--out"};
    // The name is checked before the value, so a stray last word is reported as unknown and not as
    // lacking a value. The word after a name is taken as it is, even if it looks like an option.
    for (size_t i = 0; i < args.size(); i += 2) {  // each option and its value
        if (std::find(names.begin(), names.end(), args[i]) == names.end()) {
            err << "ringmerge-atlas: unknown option '" << args[i] << "'\n" << kUsage << "\n";
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "ringmerge-atlas: " << args[i] << " needs a value\n" << kUsage << "\n";
            return false;
        }
        opts[args[i]] = args[i + 1];
    }
    for (const std::string& name : names) {
        if (!opts.count(name)) {
            err << "ringmerge-atlas: " << name << " is missing\n" << kUsage << "\n";
            return false;
        }
    }
    return true;
}

// Sorting brings duplicates together, which std::unique needs, as it drops equal neighbours only.
// A repeated code point would otherwise be baked and kerned twice. Extras 233, 233 and 8364 join
// the 95 ASCII characters to give 97.
std::vector<uint32_t> Codepoints(const atlas::Manifest& m) {
    std::vector<uint32_t> cps;
    for (uint32_t cp = 32; cp <= 126; ++cp) cps.push_back(cp);
    cps.insert(cps.end(), m.extraCodepoints.begin(), m.extraCodepoints.end());
    std::sort(cps.begin(), cps.end());
    cps.erase(std::unique(cps.begin(), cps.end()), cps.end());
    return cps;
}

}  // namespace

int RunAtlasBaker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::map<std::string, std::string> opts;
    if (!ParseOptions(args, opts, err)) return 2;

    atlas::Manifest manifest;
    std::vector<std::string> problems;
    if (!atlas::ReadManifest(opts["--manifest"], manifest, problems)) {
        for (const std::string& p : problems) err << "ringmerge-atlas: " << p << "\n";
        return 1;
    }

    std::ifstream fontFile(opts["--font"], std::ios::binary);
    if (!fontFile) {
        err << "ringmerge-atlas: " << opts["--font"] << ": cannot open the font\n";
        return 1;
    }
    // Stream buffer iterators copy the raw bytes without skipping whitespace; the empty braces are
    // the end of the stream. An empty file gives an empty vector, which BakeFont rejects.
    const std::vector<uint8_t> ttf{std::istreambuf_iterator<char>(fontFile), {}};
    atlas::FontSettings settings{manifest.pixelsPerEm, manifest.oversample, manifest.padding,
                                 Codepoints(manifest)};
    atlas::BakedFont font;
    std::string error;
    if (!atlas::BakeFont(ttf, settings, font, error)) {
        err << "ringmerge-atlas: " << opts["--font"] << ": " << error << "\n";
        return 1;
    }

    std::vector<atlas::BakedSprite> sprites;
    for (const atlas::SpriteEntry& entry : manifest.sprites) {
        atlas::BakedSprite sprite{entry, {}};
        // A solid sprite gets its field from the entry alone and needs no picture; the others are
        // read from <name>.png.
        if (entry.solid) {
            sprite.field = atlas::SolidField(entry, manifest.padding);
        } else if (!atlas::BakeSprite(entry, fs::path(opts["--pictures"]) / (entry.name + ".png"),
                                      manifest.oversample, manifest.padding, sprite.field, error)) {
            err << "ringmerge-atlas: " << error << "\n";
            return 1;
        }
        sprites.push_back(std::move(sprite));
    }

    atlas::ComposedAtlas composed;
    if (!atlas::Compose(font, sprites, manifest.spread, manifest.padding, kMaxAtlasSize, composed,
                        error)) {
        err << "ringmerge-atlas: " << error << "\n";
        return 1;
    }

    const fs::path outDir = opts["--out"];
    std::error_code ec;
    // This overload reports through ec instead of throwing. If the directory could not be made,
    // writing the PNG into it fails and reports the problem.
    fs::create_directories(outDir, ec);
    const std::string imageName = "atlas.png";
    if (!atlas::WriteGreyPng(outDir / imageName, composed.pixels, composed.width, composed.height,
                             error)) {
        err << "ringmerge-atlas: " << error << "\n";
        return 1;
    }
    const fs::path jsonFile = outDir / "atlas.json";
    std::ofstream json(jsonFile, std::ios::binary | std::ios::trunc);
    json << atlas::DescribeAtlas(composed, font, sprites, imageName);
    if (!json) {
        err << "ringmerge-atlas: " << jsonFile.generic_string() << ": cannot write the file\n";
        return 1;
    }
    // WriteGreyPng has closed its stream by now, so the size read from disk is that of the
    // complete PNG.
    out << "ringmerge-atlas: " << font.glyphs.size() << " glyphs of " << font.name << ", "
        << font.kerning.size() << " kerning pairs, " << sprites.size() << " sprites in a "
        << composed.width << "x" << composed.height << " atlas ("
        << fs::file_size(outDir / imageName, ec) << " bytes of PNG)\n";
    return 0;
}
