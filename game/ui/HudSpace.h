#pragma once
// The parts of the screen the HUD covers, as fractions of its width and height, so the level's
// camera frames the board in what is left. The HUD reports them after each layout; without a
// HUD nothing is reported and the camera keeps its own default strip.
//
//   HudSpace::Report({0.16f, 0, 0, 0});            // the HUD: the top 16 % is mine
//   if (auto r = HudSpace::Reported()) ... r->top

#include <optional>

struct HudReserve {
    float top = 0, bottom = 0, left = 0, right = 0;  // 0..1 of the screen
    bool operator==(const HudReserve&) const = default;
};

class HudSpace {
public:
    static void Report(HudReserve reserve) { reserve_ = reserve; }
    static void Clear() { reserve_.reset(); }
    static std::optional<HudReserve> Reported() { return reserve_; }

private:
    static inline std::optional<HudReserve> reserve_;
};
