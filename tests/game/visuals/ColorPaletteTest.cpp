// The colour theme's data asset: what a palette file must hold, and the authoring fix for alpha.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/visuals/ColorPalette.h"

namespace visuals_test {
namespace {

using engine::Color;

// Checks how a palette is read from JSON: which entries are accepted, how each mistake is worded,
// and how alpha is made opaque. Problems runs a text through the parser and the reader with one
// shared report and returns the reported lines in order, so the table test can compare whole
// messages with their paths. When parsing fails the reader is skipped, since it would have nothing
// to read. The tests that need the palette itself call the reader or the loader directly, and the
// alpha test builds its palette in memory.
std::vector<std::string> Problems(const char* text) {
    engine::AssetReport report("Visuals/ColorPalette.json");
    std::optional<nlohmann::json> json = engine::ParseJson(text, report);
    if (json) engine::ReadDataAsset<ColorPalette>(*json, ReadColorPalette, report);
    std::vector<std::string> lines;
    for (const engine::AssetProblem& p : report.problems()) lines.push_back(p.Line());
    return lines;
}

// A valid entry used as filler: two of them meet the minimum, so a case reports only the mistake
// it adds.
constexpr const char* kEntry = R"({"blockColor": "#102030", "TopColor": "#405060",
                                   "BottomColor": "#708090"})";

TEST(ColorPaletteTest, ReadsEntriesInOrderWithOpaqueOrGivenAlpha) {
    engine::AssetReport report;
    const auto palette = engine::ReadDataAsset<ColorPalette>(nlohmann::json::parse(R"({"colors": [
            {"blockColor": "#FF0000", "TopColor": "#00ff00", "BottomColor": "#0000FF"},
            {"blockColor": "#FFFFFF80", "TopColor": "#000000", "BottomColor": "#336699"}]})"),
                                                             ReadColorPalette, report);
    ASSERT_TRUE(palette) << report.Text();
    ASSERT_EQ(palette->colors.size(), 2u);
    // Six digits leave alpha at 1, and the lower-case digits of 00ff00 are read like upper-case
    // ones.
    EXPECT_EQ(palette->colors[0], (ColorBP{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    // The last two digits are alpha: hex 80 is 128, so 128 / 255, about 0.502.
    EXPECT_EQ(palette->colors[1].blockColor, (Color{1, 1, 1, 128 / 255.0f}));
    EXPECT_EQ(palette->colors[1].BottomColor, Color::Hex(0x336699));
}

TEST(ColorPaletteTest, EveryProblemIsOneLineNamingWhere) {
    // The array and the object are left open on purpose; each case appends its own entries and
    // closes both.
    const std::string two = std::string(R"({"colors": [)") + kEntry + "," + kEntry;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A bad field does not stop the reading: three wrong colours in one entry give three lines.
    // The lines follow the reader's order and not the text's, so in the last case the unknown name
    // comes first although it stands last in the JSON.
    const Case cases[] = {
        {"[]", {"Visuals/ColorPalette.json: $: expected an object, found an empty array"}},
        {"{}", {"Visuals/ColorPalette.json: $.colors: expected an array, found nothing"}},
        {std::string(R"({"colors": [)") + kEntry + "]}",
         {"Visuals/ColorPalette.json: $.colors: expected at least two entries for the theme to "
          "drift between, found an array of 1 value"}},
        {two + R"(, {"blockColor": "#12345", "TopColor": "red", "BottomColor": "#GG0000"}]})",
         {"Visuals/ColorPalette.json: $.colors[2].blockColor: expected a colour \"#RRGGBB\" or "
          "\"#RRGGBBAA\", found \"#12345\"",
          "Visuals/ColorPalette.json: $.colors[2].TopColor: expected a colour \"#RRGGBB\" or "
          "\"#RRGGBBAA\", found \"red\"",
          "Visuals/ColorPalette.json: $.colors[2].BottomColor: expected a colour \"#RRGGBB\" or "
          "\"#RRGGBBAA\", found \"#GG0000\""}},
        {two + R"(, {"blockColor": "#123456", "TopColor": "#123456"}, 7]})",
         {"Visuals/ColorPalette.json: $.colors[2].BottomColor: expected a colour \"#RRGGBB\" or "
          "\"#RRGGBBAA\", found nothing",
          "Visuals/ColorPalette.json: $.colors[3]: expected an object, found 7"}},
        {two + R"(, {"blockColor": "#123456", "TopColor": "#12345680", "BottomColor": "#123456",
                     "Tint": "#000000"}], "name": "x"})",
         {"Visuals/ColorPalette.json: $.name: warning: unknown field, ignored",
          "Visuals/ColorPalette.json: $.colors[2].Tint: warning: unknown field, ignored",
          "Visuals/ColorPalette.json: $.colors[2].TopColor: warning: translucent (alpha 80); "
          "whatever lies behind shows through. FixColorAlpha makes it opaque"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Problems(c.text.c_str()), c.lines) << c.text;
}

TEST(ColorPaletteTest, FixColorAlphaMakesEveryColourOpaqueAndKeepsItsHue) {
    ColorPalette palette;
    // The alphas run from 0 to 1, so fully transparent, partly transparent and already opaque
    // colours are all covered.
    palette.colors = {{{0.1f, 0.2f, 0.3f, 0}, {0.4f, 0.5f, 0.6f, 0.5f}, {0.7f, 0.8f, 0.9f, 1}},
                      {{1, 0, 0, 0.25f}, {0, 1, 0, 0.75f}, {0, 0, 1, 0.01f}}};
    // Works in place and replaces alpha alone; red, green and blue must come out exactly as they
    // went in, even where alpha was 0.
    palette.FixColorAlpha();
    EXPECT_EQ(palette.colors[0],
              (ColorBP{{0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}}));
    EXPECT_EQ(palette.colors[1], (ColorBP{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
}

TEST(ColorPaletteTest, TheShippedPaletteLoadsWithoutAProblem) {
    engine::AssetReport report;
    const auto palette = LoadColorPalette(report);
    ASSERT_TRUE(palette) << report.Text();
    // Warnings are written to the report too, so an empty text also rules out translucent colours
    // and unknown fields in the shipped palette.
    EXPECT_EQ(report.Text(), "");
    EXPECT_GE(palette->colors.size(), 2u);
    // An assertion and not an expectation, because the next line dereferences the pointer. The
    // palette it gives must hold the same entries, in the same order, as the one just loaded.
    ASSERT_NE(ShippedColorPalette(), nullptr);
    EXPECT_EQ(ShippedColorPalette()->colors, palette->colors);
}

}  // namespace
}  // namespace visuals_test
