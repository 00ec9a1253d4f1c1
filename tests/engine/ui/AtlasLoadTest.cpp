/*
 * Writes a small atlas description and its picture into a temporary folder, loads them with
 * Atlas::Load, and checks either the values read or the one problem reported. Every broken case
 * starts again from the same well-formed JSON and changes one thing, so the reported problem can
 * be tied to that change. The load hands back an atlas or null, while the AssetReport passed to it
 * carries the problems.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Atlas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::ui {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The size of the picture that WritePng makes. It must stay equal to the width and height in
// ValidAtlas, or the well-formed case would fail on a size mismatch.
constexpr int kWidth = 32, kHeight = 16;

// A small well-formed atlas: a glyph, a space, a kerning pair, a sliced and a plain sprite.
json ValidAtlas() {
    // The numbers depend on each other. The glyph's box of 0.5 by 0.75 em at 8 pixels per em is
    // its 4 by 6 texel rect, and each shape keeps 2 texels free around it: "bar" spans 22 to 28,
    // or 20 to 30 with padding, inside 32. The metrics are exact binary fractions, so the tests
    // can compare floats with EXPECT_EQ.
    return json::parse(R"({
      "image": "atlas.png", "width": 32, "height": 16, "spread": 2, "padding": 2,
      "font": {
        "name": "Test Sans", "pixelsPerEm": 8, "ascender": 0.875, "descender": -0.25,
        "lineHeight": 1.25,
        "glyphs": [
          {"codepoint": 65, "advance": 0.5, "box": [0, 0, 0.5, 0.75], "rect": [2, 2, 4, 6]},
          {"codepoint": 32, "advance": 0.25, "box": [0, 0, 0, 0], "rect": [0, 0, 0, 0]}
        ],
        "kerning": [[65, 65, -0.125]]
      },
      "sprites": [
        {"name": "dot", "rect": [10, 2, 8, 8], "borders": [2, 3, 2, 1]},
        {"name": "bar", "rect": [22, 2, 6, 4]}
      ]
    })");
}

// Weighs x and y differently, so swapped axes show up: (9, 5) gives 63 + 65 = 128, but (5, 9)
// gives 35 + 117 = 152. Larger sums wrap, as (31, 15) gives 412 and is stored as 156.
uint8_t Pattern(int x, int y) {
    return uint8_t((x * 7 + y * 13) % 256);
}

enum class Png { Grey, Rgba, NotAPng };

class AtlasLoadTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests running at the same time out of each
        // other's folders. Removing the folder first clears what an earlier run with the same id
        // may have left behind.
        dir = fs::temp_directory_path() /
              ("ringmerge_atlas_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    // Encodes the picture in memory and then writes it like any other file. With NotAPng the file
    // exists but holds plain text, which tests the decoder and not the missing-file path.
    void WritePng(const std::string& name, Png kind) {
        if (kind == Png::NotAPng) return WriteText(name, "this is no picture");
        const int channels = kind == Png::Rgba ? 4 : 1;
        std::vector<uint8_t> texels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                texels.push_back(Pattern(x, y));
                // The other channels hold 254, 253 and 252, so a loader that took the wrong
                // channel would not match Pattern at the texels the test probes.
                for (int c = 1; c < channels; ++c) texels.push_back(uint8_t(255 - c));
            }
        }
        std::string bytes;
        // The lambda captures nothing so that it converts to the plain function pointer the C
        // library takes; the string to fill arrives through the out pointer instead.
        auto append = [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), size_t(size));
        };
        // A failed ASSERT returns from this helper only, before the file is written, and the
        // calling test goes on. The last argument is the length of a row in bytes, so it grows
        // with the channel count.
        ASSERT_TRUE(stbi_write_png_to_func(append, &bytes, kWidth, kHeight, channels, texels.data(),
                                           kWidth * channels));
        WriteText(name, bytes);
    }

    std::shared_ptr<const Atlas> Load(AssetReport& report) {
        return Atlas::Load(dir / "atlas.json", report);
    }

    fs::path dir;
};

TEST_F(AtlasLoadTest, ReadsEverythingOfAWellFormedAtlas) {
    // The second round overwrites the files of the first, and both must give the same atlas: one
    // byte per texel, whatever the picture's channel count.
    for (Png kind : {Png::Grey, Png::Rgba}) {
        WriteText("atlas.json", ValidAtlas().dump());
        WritePng("atlas.png", kind);
        AssetReport report;
        auto atlas = Load(report);
        ASSERT_TRUE(atlas) << report.Text();
        EXPECT_TRUE(report.problems().empty()) << report.Text();
        EXPECT_EQ(atlas->width, kWidth);
        EXPECT_EQ(atlas->height, kHeight);
        EXPECT_EQ(atlas->spread, 2);
        EXPECT_EQ(atlas->padding, 2);
        ASSERT_EQ(atlas->pixels.size(), size_t(kWidth * kHeight));
        // Grey as written, or the first channel of a colour file.
        EXPECT_EQ(atlas->pixels[5 * kWidth + 9], Pattern(9, 5));
        EXPECT_EQ(atlas->pixels[15 * kWidth + 31], Pattern(31, 15));

        const Font& font = atlas->font();
        EXPECT_EQ(font.name, "Test Sans");
        EXPECT_EQ(font.pixelsPerEm, 8);
        EXPECT_EQ(font.ascender, 0.875f);
        EXPECT_EQ(font.descender, -0.25f);
        EXPECT_EQ(font.lineHeight, 1.25f);
        const Glyph* a = font.Find('A');
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->advance, 0.5f);
        EXPECT_EQ(a->x1, 0.5f);
        EXPECT_EQ(a->y1, 0.75f);
        EXPECT_EQ(a->rect.x, 2);
        EXPECT_EQ(a->rect.h, 6);
        ASSERT_NE(font.Find(' '), nullptr);
        EXPECT_EQ(font.Find(' ')->rect.w, 0);
        EXPECT_EQ(font.Kerning('A', 'A'), -0.125f);

        ASSERT_EQ(atlas->sprites().size(), 2u);
        const Sprite* dot = atlas->FindSprite("dot");
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->rect.x, 10);
        EXPECT_EQ(dot->rect.w, 8);
        // The description lists 2, 3, 2, 1, with the bottom second and the top last. Those two
        // differ, so swapping them would fail here.
        EXPECT_EQ(dot->borderLeft, 2);
        EXPECT_EQ(dot->borderBottom, 3);
        EXPECT_EQ(dot->borderTop, 1);
        EXPECT_TRUE(dot->sliced());
        const Sprite* bar = atlas->FindSprite("bar");
        ASSERT_NE(bar, nullptr);
        // This sprite has no "borders" entry at all, which is allowed and means it is not sliced.
        EXPECT_FALSE(bar->sliced());
        // Texel positions are divided by the atlas size: 16 / 32 = 0.5 and 4 / 16 = 0.25.
        const Vec2 uv = atlas->Uv(16, 4);
        EXPECT_EQ(uv.x, 0.5f);
        EXPECT_EQ(uv.y, 0.25f);
    }
}

// One way to break the atlas, together with the file that must be blamed and the text the report
// must contain.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> edit;  // applied to the well-formed atlas
    std::string text;                 // written instead of the JSON when not empty
    Png png;
    const char* file;      // the file the problem names
    std::string expected;  // part of the one problem reported
};

TEST_F(AtlasLoadTest, EachBrokenFileGivesOneLineNamingWhatAndWhere) {
    // The edit is called in every case, even when the text replaces its result, and calling an
    // empty std::function would throw. Cases that break only the text or the picture therefore
    // pass this one.
    auto none = [](json&) {};
    // A problem is blamed on the file where it is found. Widening the JSON to 64 leaves the
    // description valid in itself, so the mismatch is reported against the picture, which is still
    // 32 wide.
    const BrokenCase cases[] = {
        {"size of the wrong type", [](json& j) { j["width"] = "wide"; }, "", Png::Grey,
         "atlas.json", R"($.width: expected an integer from 1 to 16384, found "wide")"},
        {"no spread", [](json& j) { j["spread"] = 0; }, "", Png::Grey, "atlas.json",
         "$.spread: expected a positive number, found 0"},
        {"picture of another size", [](json& j) { j["width"] = 64; }, "", Png::Grey, "atlas.png",
         "expected 64x16 texels as"},
        {"sprite past the right edge",
         [](json& j) {
             // The rect itself just fits, as 26 + 6 = 32; it is the 2 texels of padding that reach
             // past the edge, to 34.
             j["sprites"][1]["rect"] = {26, 2, 6, 4};
         },
         "", Png::Grey, "atlas.json",
         "$.sprites[1].rect: expected a rect inside the 32x16 atlas with 2 texels of padding "
         "around it, found [26, 2, 6, 4]"},
        {"sprite over the padding",
         [](json& j) {
             // Starting at 1 leaves room for only one of the 2 texels of padding on the left.
             j["sprites"][0]["rect"] = {1, 2, 8, 8};
         },
         "", Png::Grey, "atlas.json", "$.sprites[0].rect: expected a rect inside"},
        {"glyph below the bottom",
         [](json& j) {
             // 9 + 6 = 15 is inside the height of 16, but the padding takes it to 17.
             j["font"]["glyphs"][0]["rect"] = {2, 9, 4, 6};
         },
         "", Png::Grey, "atlas.json", "$.font.glyphs[0].rect: expected a rect inside"},
        {"sprite of no size",
         [](json& j) {
             j["sprites"][0]["rect"] = {10, 2, -8, 8};
         },
         "", Png::Grey, "atlas.json", "$.sprites[0].rect: expected a rect of some size"},
        {"two sprites of one name", [](json& j) { j["sprites"][1]["name"] = "dot"; }, "", Png::Grey,
         "atlas.json", R"($.sprites[1].name: expected a name no earlier sprite has, found "dot")"},
        {"code point as text", [](json& j) { j["font"]["glyphs"][0]["codepoint"] = "A"; }, "",
         Png::Grey, "atlas.json",
         R"($.font.glyphs[0].codepoint: expected an integer from 0 to 1114111, found "A")"},
        {"one glyph twice", [](json& j) { j["font"]["glyphs"][1]["codepoint"] = 65; }, "",
         Png::Grey, "atlas.json",
         "$.font.glyphs[1].codepoint: expected a code point no earlier glyph has, found 65"},
        {"kerning pair with a letter",
         [](json& j) {
             // Only the second code is wrong, so the expected path ends in [1], the place within
             // the pair.
             j["font"]["kerning"][0] = {65, "A", -0.1};
         },
         "", Png::Grey, "atlas.json", "$.font.kerning[0][1]: expected an integer"},
        {"rect of three numbers",
         [](json& j) {
             j["font"]["glyphs"][0]["rect"] = {2, 2, 4};
         },
         "", Png::Grey, "atlas.json",
         "$.font.glyphs[0].rect: expected a rect [x, y, width, height] in texels, found an "
         "array of 3 values"},
        {"borders wider than the sprite",
         [](json& j) {
             // Left and right add up to 10 texels, more than the sprite's width of 8.
             j["sprites"][0]["borders"] = {5, 0, 5, 0};
         },
         "", Png::Grey, "atlas.json", "$.sprites[0].borders: expected borders"},
        {"no font", [](json& j) { j.erase("font"); }, "", Png::Grey, "atlas.json",
         "$.font: expected an object, found nothing"},
        {"sprites as an object", [](json& j) { j["sprites"] = json::object(); }, "", Png::Grey,
         "atlas.json", "$.sprites: expected an array, found an object"},
        {"picture missing", [](json& j) { j["image"] = "other.png"; }, "", Png::Grey, "other.png",
         "no such file"},
        {"picture no PNG", none, "", Png::NotAPng, "atlas.png", "expected a PNG image"},
        {"picture on a device", [](json& j) { j["image"] = "/dev/zero"; }, "", Png::Grey,
         "atlas.json", "$.image: expected a file path inside the assets folder"},
        {"picture outside the folder", [](json& j) { j["image"] = "../../atlas.png"; }, "",
         Png::Grey, "atlas.json", "$.image: expected a file path inside the assets folder"},
        {"JSON cut short", none, R"({"width": 32, "height": )", Png::Grey, "atlas.json",
         "expected valid JSON"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        json j = ValidAtlas();
        c.edit(j);
        WriteText("atlas.json", c.text.empty() ? j.dump() : c.text);
        // Removed first so that a failed write cannot leave the previous case's picture in place.
        fs::remove(dir / "atlas.png");
        WritePng("atlas.png", c.png);
        AssetReport report;
        EXPECT_FALSE(Load(report));
        // Exactly one error is wanted, so a fault that sets off follow-on messages fails too. This
        // is an ASSERT because the next lines read the first problem; when it fails, the remaining
        // cases do not run.
        ASSERT_EQ(report.ErrorCount(), 1u) << report.Text();
        const AssetProblem& p = report.problems()[0];
        // Only the file name is compared, since the folder changes with the process and the test.
        EXPECT_EQ(fs::path(p.file).filename().string(), c.file) << p.Line();
        EXPECT_NE(p.Line().find(c.expected), std::string::npos) << p.Line();
    }
}

// SetUp leaves the folder empty, so here the description itself is the missing file.
TEST_F(AtlasLoadTest, MissingDescriptionIsReported) {
    AssetReport report;
    EXPECT_FALSE(Load(report));
    ASSERT_EQ(report.ErrorCount(), 1u) << report.Text();
    EXPECT_NE(report.problems()[0].Line().find("atlas.json: no such file"), std::string::npos)
        << report.Text();
}

}  // namespace
}  // namespace engine::ui
