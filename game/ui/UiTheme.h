#pragma once
// The UI's colours and sizes in one place, chosen to sit on the board's sky-to-blush backdrop:
// white rounded panels with a soft navy shadow, navy ink, a green for going on, gold for coins.
// Sizes are canvas units on the 1080 x 1920 reference; 44 CSS px on a 390-wide phone is about
// 120 units, the smallest tap target.

#include "engine/core/Color.h"

namespace UiTheme {

inline constexpr engine::Color kInk = engine::Color::Hex(0x2B3456);
inline constexpr engine::Color kInkSoft = engine::Color::Hex(0x6B7396);
inline constexpr engine::Color kPanel = engine::Color::Hex(0xFFFFFF);
inline constexpr engine::Color kPanelTint = engine::Color::Hex(0xF3F0FB);
inline constexpr engine::Color kShadow = engine::Color::Hex(0x1B2146, 0.28f);
inline constexpr engine::Color kGo = engine::Color::Hex(0x2FBF71);
inline constexpr engine::Color kGoDeep = engine::Color::Hex(0x1C8C50);
inline constexpr engine::Color kGold = engine::Color::Hex(0xFFC02E);
inline constexpr engine::Color kGoldDeep = engine::Color::Hex(0xD98A0B);
inline constexpr engine::Color kSky = engine::Color::Hex(0x4C8DFF);
inline constexpr engine::Color kBlush = engine::Color::Hex(0xFF6F91);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xC9CCE0);
inline constexpr engine::Color kWhite = engine::Color::Hex(0xFFFFFF);

inline constexpr float kTapTarget = 120;
inline constexpr float kTitleSize = 84;
inline constexpr float kBodySize = 44;
inline constexpr float kSmallSize = 34;

}  // namespace UiTheme
