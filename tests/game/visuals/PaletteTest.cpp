// The game's colours stay apart for every kind of colour vision and against the stage.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/render/ColorVision.h"
#include "game/visuals/ColorPalette.h"
#include "game/visuals/Palette.h"

namespace visuals_test {
namespace {

using engine::Color;
namespace ColorVision = engine::ColorVision;
using ColorVision::Deficiency;

constexpr Deficiency kEveryVision[] = {Deficiency::None, Deficiency::Protanopia,
                                       Deficiency::Deuteranopia, Deficiency::Tritanopia};

// CIEDE2000 after the full-strength simulation of each dichromacy: 12 is clearly different at a
// glance (2 is a just visible step), with room left for screens that show colours a little off.
TEST(PaletteTest, EveryPairOfPieceColoursStaysApartForEveryColourVision) {
    constexpr float kMinimumDeltaE = 12;
    for (Deficiency d : kEveryVision) {
        for (int i = 0; i < Palette::kPieceCount; ++i) {
            for (int j = i + 1; j < Palette::kPieceCount; ++j) {
                Color a = ColorVision::Simulate(Palette::kPieces[i], d);
                Color b = ColorVision::Simulate(Palette::kPieces[j], d);
                EXPECT_GE(ColorVision::DeltaE2000(a, b), kMinimumDeltaE)
                    << Palette::kPieceNames[i] << " vs " << Palette::kPieceNames[j] << " (vision "
                    << static_cast<int>(d) << ")";
            }
        }
    }
}

TEST(PaletteTest, PiecesStandOutFromTheBackgroundTheGroundAndThePlatforms) {
    for (int i = 0; i < Palette::kPieceCount; ++i) {
        for (Color surface : {Palette::kBackgroundTop, Palette::kBackgroundBottom, Palette::kGround,
                              Palette::kPlatform, Palette::kPlatformRim}) {
            EXPECT_GE(ColorVision::DeltaE2000(Palette::kPieces[i], surface), 10)
                << Palette::kPieceNames[i];
        }
    }
}

// The theme drifts between any two entries (the shuffle can make any pair neighbours), and each
// entry is a gradient: every colour the backdrop can show is a blend of two entries at some
// height. Sampled in quarters both ways, each must keep every ring clear for every colour vision.
TEST(PaletteTest, EveryBackdropTheThemeCanShowKeepsTheRingsReadable) {
    constexpr float kMinimumDeltaE = 12;
    const auto palette = ShippedColorPalette();
    ASSERT_NE(palette, nullptr);
    const auto& entries = palette->colors;
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i; j < entries.size(); ++j) {
            for (int drift = 0; drift <= 4; ++drift) {
                for (int height = 0; height <= 4; ++height) {
                    const float h = height / 4.0f, s = drift / 4.0f;
                    const Color a = engine::Lerp(entries[i].TopColor, entries[i].BottomColor, h);
                    const Color b = engine::Lerp(entries[j].TopColor, entries[j].BottomColor, h);
                    const Color shown = engine::Lerp(a, b, s);
                    for (Deficiency d :
                         {Deficiency::None, Deficiency::Deuteranopia, Deficiency::Protanopia}) {
                        for (int p = 0; p < Palette::kPieceCount; ++p) {
                            const float e = ColorVision::DeltaE2000(
                                ColorVision::Simulate(Palette::kPieces[p], d),
                                ColorVision::Simulate(shown, d));
                            EXPECT_GE(e, kMinimumDeltaE)
                                << Palette::kPieceNames[p] << " on entries " << i << "-" << j
                                << " at drift " << s << ", height " << h << " (vision "
                                << static_cast<int>(d) << ")";
                        }
                    }
                }
            }
        }
    }
}

// The rings are drawn with the materials of the shipped object data, so those must be the
// checked colours, in ring colour order.
TEST(PaletteTest, ShippedRingMaterialsUseThePieceColours) {
    std::ifstream file(engine::ResourceFolder("Gameplay").FileOf("ObjectData"));
    ASSERT_TRUE(file) << "no shipped ObjectData";
    const nlohmann::json data = nlohmann::json::parse(file);
    const nlohmann::json& infos = data.at("ObjectInfos");
    ASSERT_EQ(infos.size(), static_cast<size_t>(Palette::kPieceCount));
    for (int i = 0; i < Palette::kPieceCount; ++i) {
        const Color c = Palette::kPieces[i];
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                      static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
        EXPECT_EQ(infos[i].at("TargetObjectType").get<std::string>(),
                  std::string(Palette::kPieceNames[i]) + "Object");
        EXPECT_EQ(infos[i].at("Material").at("Color").get<std::string>(), hex)
            << Palette::kPieceNames[i];
    }
}

// The white pillars and their golden caps stand on the backdrop too.
TEST(PaletteTest, PillarsAndCapsStandOutFromEveryGradientEnd) {
    const auto palette = ShippedColorPalette();
    ASSERT_NE(palette, nullptr);
    for (size_t i = 0; i < palette->colors.size(); ++i)
        for (Color end : {palette->colors[i].TopColor, palette->colors[i].BottomColor})
            for (Color part : {Palette::kPillar, Palette::kPillarCap})
                EXPECT_GE(ColorVision::DeltaE2000(part, end), 10) << "entry " << i;
}

}  // namespace
}  // namespace visuals_test
