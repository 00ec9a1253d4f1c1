/*
 * Loads a UI atlas from a JSON description and the PNG it names, and looks up glyphs, kerning
 * pairs and sprites in the result. Load parses the JSON, has AtlasReader copy sizes, font and
 * sprites into the atlas, then LoadPixels checks the image against those sizes and keeps one
 * channel of it. Problems collect in a shared AssetReport instead of stopping the work at the
 * first one, and one new error makes Load return null. Only after that check are the glyphs
 * indexed and the solid sprites marked, because both steps need complete data. Default keeps one
 * atlas for the whole process.
 */
#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

namespace fs = std::filesystem;

// Code points below 128 take one table read; the rest take a binary search. Index must have run
// since glyphs last changed: before the first run the table is all zeros, so ASCII look-ups return
// null.
const Glyph* Font::Find(uint32_t codepoint) const {
    if (codepoint < ascii_.size()) {
        // Slots are stored one too high so that 0 can mean no glyph: if 'A' (65) sits at
        // glyphs[33], ascii_[65] is 34.
        const int16_t slot = ascii_[codepoint];
        return slot > 0 ? &glyphs[size_t(slot - 1)] : nullptr;
    }
    // Gives the first glyph not below the code point, which may be a larger one or the end, hence
    // the equality test afterwards.
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    // The left code point is widened before the shift, as shifting a 32-bit value by 32 is
    // undefined. Order matters: (65, 86) and (86, 65) are different keys.
    auto it = kerning.find(uint64_t(left) << 32 | right);
    return it != kerning.end() ? it->second : 0.0f;
}

void Font::Index() {
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    // Clearing first lets Index run again after glyphs change without leaving slots that point at
    // old positions.
    ascii_.fill(0);
    // Sorted, the ASCII glyphs come first, so their slots stay below 128.
    for (size_t i = 0; i < glyphs.size() && glyphs[i].codepoint < ascii_.size(); ++i) {
        ascii_[glyphs[i].codepoint] = int16_t(i + 1);
    }
}

// Scans in file order with exact, case-sensitive matching. The pointer leads into sprites_, so it
// holds only while the atlas lives and that vector is not changed.
const Sprite* Atlas::FindSprite(std::string_view name) const {
    for (const Sprite& s : sprites_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

namespace {

constexpr int kMaxAtlasSize = 16384;

// Formats for error messages: %g drops trailing zeros, so 12.0 reads "12", and its six significant
// digits fit the buffer easily.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string RectText(const AtlasRect& r) {
    // Appended piece by piece: GCC 12's -Wrestrict misfires on a chain of + at -O3.
    std::string text = "[";
    text += Number(r.x);
    text += ", ";
    text += Number(r.y);
    text += ", ";
    text += Number(r.w);
    text += ", ";
    text += Number(r.h);
    text += "]";
    return text;
}

// `count` finite numbers; reports the array or the first bad element.
bool ReadNumbers(const JsonReader& json, size_t count, const char* expected, float* out) {
    const nlohmann::json* v = json.value();
    if (!v || !v->is_array() || v->size() != count) {
        json.Expected(expected);
        return false;
    }
    // Stops at the first bad element, so on failure `out` may be partly written; callers use it
    // only when the result is true.
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].ReadFloat(out[i])) return false;
    }
    return true;
}

// Reads into a local first, so a rejected number leaves `out` at its earlier value. allowZero is
// for padding, where 0 is a valid choice.
bool ReadPositive(const JsonReader& json, float& out, bool allowZero) {
    float v = 0;
    if (!json.ReadFloat(v)) return false;
    if (v < 0 || (!allowZero && v == 0)) {
        json.Expected(allowZero ? "a number of at least 0" : "a positive number");
        return false;
    }
    out = v;
    return true;
}

// Fills an atlas from the JSON root and carries on after a bad value so that one load can report
// several problems. Entries with errors are still stored; Load throws the whole atlas away when
// anything was reported.
class AtlasReader {
public:
    AtlasReader(Atlas& atlas, AssetReport& report) : atlas_(atlas), report_(report) {}

    void Read(const JsonReader& root) {
        // Size and padding come before the font and sprites, because ReadRect checks each rect
        // against them.
        sizeKnown_ = root["width"].ReadInt(atlas_.width, 1, kMaxAtlasSize);
        // The read stands left of && on purpose: the other way round, a bad width would skip
        // reading the height and hide its errors.
        sizeKnown_ = root["height"].ReadInt(atlas_.height, 1, kMaxAtlasSize) && sizeKnown_;
        ReadPositive(root["spread"], atlas_.spread, false);
        sizeKnown_ = ReadPositive(root["padding"], atlas_.padding, true) && sizeKnown_;
        if (root["font"].ExpectObject()) ReadFont(root["font"]);
        root["sprites"].ForEach([&](const JsonReader& s, size_t) { ReadSprite(s); });
    }

private:
    // A rect of whole-or-fractional texels with its padding inside the atlas.
    bool ReadRect(const JsonReader& json, AtlasRect& out, bool mayBeEmpty) {
        float v[4];
        if (!ReadNumbers(json, 4, "a rect [x, y, width, height] in texels", v)) return false;
        const AtlasRect r{v[0], v[1], v[2], v[3]};
        if (r.w < 0 || r.h < 0 || (!mayBeEmpty && (r.w == 0 || r.h == 0))) {
            report_.Expected(json.path(),
                             mayBeEmpty ? "a rect of no negative size" : "a rect of some size",
                             RectText(r));
            return false;
        }
        // A glyph without ink may have the rect [0, 0, 0, 0]. It covers no texels, so the bounds
        // test, which would fail it for any padding above 0, is skipped.
        const bool empty = r.w == 0 || r.h == 0;
        const float pad = atlas_.padding;
        // With a 256 texel wide atlas and padding 4, a rect 20 wide may have x from 4 to 232,
        // since 232 + 20 + 4 = 256.
        if (!empty && sizeKnown_ &&
            (r.x - pad < 0 || r.y - pad < 0 || r.x + r.w + pad > float(atlas_.width) ||
             r.y + r.h + pad > float(atlas_.height))) {
            report_.Expected(json.path(),
                             "a rect inside the " + std::to_string(atlas_.width) + "x" +
                                 std::to_string(atlas_.height) + " atlas with " + Number(pad) +
                                 " texels of padding around it",
                             RectText(r));
            return false;
        }
        out = r;
        return true;
    }

    void ReadFont(const JsonReader& json) {
        Font& font = atlas_.font_;
        json["name"].ReadString(font.name);
        ReadPositive(json["pixelsPerEm"], font.pixelsPerEm, false);
        json["ascender"].ReadFloat(font.ascender);
        json["descender"].ReadFloat(font.descender);
        ReadPositive(json["lineHeight"], font.lineHeight, false);

        // Glyphs are not sorted yet, so a set finds repeated code points; a repeat would make
        // look-ups ambiguous.
        std::set<uint32_t> seen;
        json["glyphs"].ForEach([&](const JsonReader& g, size_t) {
            Glyph glyph;
            int cp = 0;
            if (g["codepoint"].ReadInt(cp, 0, 0x10FFFF)) {
                if (!seen.insert(uint32_t(cp)).second) {
                    g["codepoint"].Expected("a code point no earlier glyph has");
                }
                glyph.codepoint = uint32_t(cp);
            }
            g["advance"].ReadFloat(glyph.advance);
            float box[4] = {0, 0, 0, 0};
            if (ReadNumbers(g["box"], 4, "a box [x0, y0, x1, y1] in ems", box)) {
                if (box[2] < box[0] || box[3] < box[1]) {
                    g["box"].Expected("a box [x0, y0, x1, y1] with x0 <= x1 and y0 <= y1");
                }
                glyph.x0 = box[0];
                glyph.y0 = box[1];
                glyph.x1 = box[2];
                glyph.y1 = box[3];
            }
            // The result can be ignored: a rejected rect has been reported, which is enough to
            // make Load fail.
            ReadRect(g["rect"], glyph.rect, true);
            font.glyphs.push_back(glyph);
        });

        json["kerning"].ForEach([&](const JsonReader& k, size_t) {
            const nlohmann::json* v = k.value();
            const char* expected = "[left code point, right code point, ems]";
            if (!v || !v->is_array() || v->size() != 3) {
                k.Expected(expected);
                return;
            }
            int left = 0, right = 0;
            float adjust = 0;
            if (!k[0].ReadInt(left, 0, 0x10FFFF) || !k[1].ReadInt(right, 0, 0x10FFFF) ||
                !k[2].ReadFloat(adjust)) {
                return;
            }
            // emplace keeps the first value of a repeated pair and returns false in `second`,
            // which turns the repeat into an error.
            if (!font.kerning.emplace(uint64_t(left) << 32 | uint32_t(right), adjust).second) {
                k.Expected("a pair not listed before");
            }
        });
    }

    void ReadSprite(const JsonReader& json) {
        Sprite sprite;
        if (json["name"].ReadString(sprite.name)) {
            if (sprite.name.empty()) {
                json["name"].Expected("a sprite name");
            } else if (!names_.insert(sprite.name).second) {
                json["name"].Expected("a name no earlier sprite has");
            }
        }
        const bool rectOk = ReadRect(json["rect"], sprite.rect, false);
        if (json.Has("borders")) {
            float b[4];
            if (ReadNumbers(json["borders"], 4, "borders [left, bottom, right, top] in texels",
                            b)) {
                // Opposite borders must fit side by side: in a rect 32 wide, left 12 and right 20
                // pass, left 12 and right 21 do not. After a rejected rect only the signs are
                // tested, as there is no size to compare with.
                const bool fit =
                    b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0 &&
                    (!rectOk || (b[0] + b[2] <= sprite.rect.w && b[1] + b[3] <= sprite.rect.h));
                if (!fit) {
                    json["borders"].Expected(
                        "borders [left, bottom, right, top] of at least 0 that fit in the rect " +
                        RectText(sprite.rect));
                }
                sprite.borderLeft = b[0];
                sprite.borderBottom = b[1];
                sprite.borderRight = b[2];
                sprite.borderTop = b[3];
            }
        }
        atlas_.sprites_.push_back(std::move(sprite));
    }

    Atlas& atlas_;
    AssetReport& report_;
    bool sizeKnown_ = false;  // rects are checked against the atlas only when its size is valid
    std::set<std::string> names_;
};

// Reads the PNG into the atlas's pixels; problems are reported against the PNG's own file.
void LoadPixels(const fs::path& file, Atlas& atlas, bool sizeKnown, AssetReport& report) {
    // Kept as a copy because the report is about to name the PNG. Both ways out restore it, so
    // later problems are not blamed on the image.
    const std::string jsonFile = report.file();
    report.SetFilePath(file);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    std::error_code ec;
    if (!in) {
        // The error_code overload does not throw; if the check itself fails, the file counts as
        // missing.
        report.Error("", fs::exists(file, ec) ? "cannot be read" : "no such file");
        report.SetFile(jsonFile);
        return;
    }
    // In one piece: byte by byte, the read costs as much as the decode.
    std::vector<uint8_t> bytes;
    // If seeking fails or the file is empty, `bytes` stays empty and the decoder below reports the
    // failure.
    if (std::fseek(in.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(in.get());
        if (size > 0 && std::fseek(in.get(), 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            // The second resize cuts the buffer to what was really read, so a short read does not
            // leave zero bytes at the end for the decoder.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
        }
    }
    int w = 0, h = 0, channels = 0;
    // The final 0 keeps the file's own channel count. The image is decoded even when the JSON size
    // is unknown, so a broken PNG is still reported.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 0);
    if (!data) {
        report.Expected("", "a PNG image",
                        std::string("data that does not decode (") + stbi_failure_reason() + ")");
    } else if (sizeKnown && (w != atlas.width || h != atlas.height)) {
        report.Expected("",
                        std::to_string(atlas.width) + "x" + std::to_string(atlas.height) +
                            " texels as " + jsonFile + " gives",
                        std::to_string(w) + "x" + std::to_string(h));
    } else if (sizeKnown) {
        // The field is the first channel: grey as baked, or red if the file was saved in colour.
        const size_t texels = size_t(w) * size_t(h);
        if (channels == 1) {
            atlas.pixels.assign(data, data + texels);  // as baked: one copy, no per-texel loop
        } else {
            atlas.pixels.resize(texels);
            // Steps over the other channels: with 3 channels, texel 5 comes from data[15].
            for (size_t i = 0; i < texels; ++i) atlas.pixels[i] = data[i * size_t(channels)];
        }
    }
    // Also reached with null data after a failed decode, which free accepts.
    stbi_image_free(data);
    report.SetFile(jsonFile);
}

}  // namespace

std::shared_ptr<const Atlas> Atlas::Load(const fs::path& jsonFile, AssetReport& report) {
    // The report may already hold problems from earlier loads, so only errors added from here on
    // count against this atlas.
    const size_t errorsBefore = report.ErrorCount();
    std::optional<nlohmann::json> json = ReadJsonFile(jsonFile, report);
    if (!json) return nullptr;
    JsonReader root(*json, report);
    if (!root.ExpectObject()) return nullptr;

    auto atlas = std::make_shared<Atlas>();
    std::string image;
    // Confined like every asset path: the image lies beside the JSON file, never elsewhere.
    if (root["image"].ReadAssetPath(image) && image.empty()) {
        root["image"].Expected("the name of the PNG beside the JSON file");
    }
    AtlasReader reader(*atlas, report);
    reader.Read(root);
    // The image must be read after the JSON, whose width and height it is compared with.
    const bool sizeKnown = atlas->width > 0 && atlas->height > 0;
    if (!image.empty()) LoadPixels(jsonFile.parent_path() / image, *atlas, sizeKnown, report);

    if (report.ErrorCount() > errorsBefore) return nullptr;
    atlas->font_.Index();
    atlas->FindSolidSprites();
    return atlas;
}

// Needs `pixels` to hold width * height texels. A rect [8, 8, 16, 16] with padding 4 is tested
// from 4 up to but not including 28 on both axes, and each of those 576 texels must be 255, the
// top of the field's range.
void Atlas::FindSolidSprites() {
    const int pad = static_cast<int>(padding);
    for (Sprite& s : sprites_) {
        const int x0 = static_cast<int>(s.rect.x) - pad, y0 = static_cast<int>(s.rect.y) - pad;
        const int x1 = static_cast<int>(s.rect.x + s.rect.w) + pad;
        const int y1 = static_cast<int>(s.rect.y + s.rect.h) + pad;
        // Starts as the bounds test, so a padded rect that leaves the atlas or is empty skips the
        // loops and no texel outside the image is read. The first texel below 255 ends both loops.
        bool inside = x0 >= 0 && y0 >= 0 && x1 <= width && y1 <= height && x1 > x0 && y1 > y0;
        for (int y = y0; inside && y < y1; ++y)
            for (int x = x0; inside && x < x1; ++x)
                inside = pixels[static_cast<size_t>(y) * width + x] == 255;
        s.solid = inside;
    }
}

std::shared_ptr<const Atlas> Atlas::Default() {
    // The static is initialised once, even with several threads calling. A failed load is kept
    // too: later calls return null without trying or logging again.
    static const std::shared_ptr<const Atlas> atlas = [] {
        AssetReport report;
        std::shared_ptr<const Atlas> loaded =
            Load(GeneratedAssetsRoot() / "ui" / "atlas.json", report);
        if (!loaded) {
            std::string text;
            for (const AssetProblem& p : report.problems())
                text += (text.empty() ? "" : "; ") + p.Line();
            Log::Error("UI atlas unavailable: " + text);
        }
        return loaded;
    }();
    return atlas;
}

}  // namespace engine::ui
