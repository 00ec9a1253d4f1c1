#pragma once
// The game's look in one place: seven piece colours that stay apart for every kind of colour
// vision (the palette test asks for a CIEDE2000 difference of at least 12 between every pair,
// under normal vision and simulated protanopia, deuteranopia and tritanopia), and the colours of
// the stage around them. Colours are display (sRGB) values; the rings take theirs from
// assets/Gameplay/ObjectData.json, which must list the same ones.
//
//   auto red = engine::Material::Lit(Palette::kPieces[Palette::kRed]);
//
// Piece order is the ring colour numbering: Blue 1, Green 2, Orange 3, Purple 4, Red 5,
// Turquoise 6, Yellow 7 (index = number - 1).

#include "engine/core/Color.h"

namespace Palette {

using Color = engine::Color;

enum Piece { kBlue, kGreen, kOrange, kPurple, kRed, kTurquoise, kYellow, kPieceCount };

inline constexpr Color kPieces[kPieceCount] = {
    Color::Hex(0x3F82FD),  // blue
    Color::Hex(0x28C600),  // green
    Color::Hex(0xB84000),  // orange: deep, so it stays apart from red and yellow without hue
    Color::Hex(0x7103E2),  // purple
    Color::Hex(0xE65769),  // red: a touch of blue keeps it off orange for tritanopes
    Color::Hex(0x58FCEA),  // turquoise
    Color::Hex(0xFFF457),  // yellow
};
inline constexpr const char* kPieceNames[kPieceCount] = {"Blue", "Green",     "Orange", "Purple",
                                                         "Red",  "Turquoise", "Yellow"};

// Stage.
inline constexpr Color kBackgroundTop = Color::Hex(0x9FD8FF);
inline constexpr Color kBackgroundBottom = Color::Hex(0xFFE3F0);
inline constexpr Color kGround = Color::Hex(0xDDD6EE);
inline constexpr Color kPillar = Color::Hex(0xFFFFFF);
inline constexpr Color kPillarCap = Color::Hex(0xFFD45C);
inline constexpr Color kPlatform = Color::Hex(0xF7F4FC);
inline constexpr Color kPlatformRim = Color::Hex(0xCDC5E8);  // the tray under the platform row
inline constexpr Color kGhost = {1, 1, 1, 0.38f};            // drop-preview ring, drawn transparent

}  // namespace Palette
