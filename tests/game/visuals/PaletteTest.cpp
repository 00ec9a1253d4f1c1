// The game's colours stay apart for every kind of colour vision and against the stage.
#include <gtest/gtest.h>

#include "engine/render/ColorVision.h"
#include "game/visuals/Palette.h"

namespace visuals_test {
namespace {

using engine::Color;
namespace ColorVision = engine::ColorVision;
using ColorVision::Deficiency;

TEST(PaletteTest, EveryPairOfPieceColoursStaysApartForEveryColourVision) {
    constexpr float kMinimumDeltaE = 12;  // clearly different at a glance, not a shade apart
    for (Deficiency d : {Deficiency::None, Deficiency::Deuteranopia, Deficiency::Protanopia}) {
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

}  // namespace
}  // namespace visuals_test
