#pragma once
// The authored colour theme: entries of a block colour and a two-colour backdrop gradient (top
// and bottom), read from a data asset of the resource folder "Visuals":
//
//   {"colors": [{"blockColor": "#E8825E", "TopColor": "#F5B59F", "BottomColor": "#FFEFBF"}, ...]}
//
// Colours are "#RRGGBB" or "#RRGGBBAA". A palette holds at least two entries (the theme drifts
// between neighbours); a file with fewer, or with any colour missing or malformed, is refused with
// one line per problem. Translucent colours are allowed but warned about.
//
//   engine::AssetReport report;
//   std::optional<ColorPalette> palette = LoadColorPalette(report);   // Visuals/ColorPalette.json
//   if (!palette) report.Log();
//   std::shared_ptr<const ColorPalette> shipped = ShippedColorPalette();  // loaded once, or null

#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Color.h"

struct ColorBP {
    engine::Color blockColor;
    engine::Color TopColor;
    engine::Color BottomColor;
    bool operator==(const ColorBP&) const = default;
};

struct ColorPalette {
    std::vector<ColorBP> colors;

    // Makes every colour of every entry fully opaque (alpha FF), keeping its red, green and blue.
    void FixColorAlpha();
};

inline constexpr const char* kColorPaletteFolder = "Visuals";
inline constexpr const char* kColorPaletteAsset = "ColorPalette";

void ReadColorPalette(const engine::JsonReader& json, ColorPalette& out);
std::optional<ColorPalette> LoadColorPalette(engine::AssetReport& report);
// The shipped palette, read on first use; a refused file is logged once and gives null.
std::shared_ptr<const ColorPalette> ShippedColorPalette();
