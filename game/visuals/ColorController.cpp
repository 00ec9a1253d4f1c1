/*
 * Runs two blends over one shuffled list of colours. The block blend moves only when BlockColor()
 * is read, while the backdrop eases towards its target each frame. They are coupled: a read also
 * re-aims the backdrop, using the same `time`, and a finished block pair moves both index pairs
 * on. The timed routine and the arrival test in OnUpdate push the backdrop further on their own.
 */
#include "game/visuals/ColorController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace {

// Below this the bottom colour counts as arrived (squared, over red, green, blue and alpha).
constexpr float kArrived = 9.99999944e-11f;

float SquaredDistance(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void ColorController::OnCreated() {
    // Copied because Shuffle reorders the list and the palette is shared and const.
    colors = colorPalette ? colorPalette->colors : std::vector<ColorBP>{};
    if (colors.empty())
        engine::Log::Error("ColorController on '" + node()->name() +
                           "': no palette entries to show; the backdrop keeps its colours");
    Reset();
}

void ColorController::OnEnabled() {
    StartRoutine(NextColorEvery5Seconds());
}

engine::Routine ColorController::NextColorEvery5Seconds() {
    for (;;) {
        co_await engine::WaitForSeconds(kNextColorSeconds);
        nextColor();
    }
}

// A random cyclic order: each entry swaps with one strictly below it, so none stays in place.
void ColorController::Shuffle() {
    for (int i = static_cast<int>(colors.size()) - 1; i >= 1; --i)
        std::swap(colors[engine::Random::Range(0, i)], colors[i]);
}

int ColorController::NextIndex(int index) const {
    // With three entries the order is 0, 1, 2, 0. An empty list gives 0, so Reset can call this
    // before its own empty check.
    return index + 1 >= static_cast<int>(colors.size()) ? 0 : index + 1;
}

void ColorController::Reset() {
    Shuffle();
    // One step below zero, so the first BlockColor() read lands on 0 and shows the first entry
    // unblended.
    time = -delta;
    nextColor();
    // Entry 0 and the one after it (1, or 0 itself in a palette of one).
    blockIndexFrom = 0;
    blockIndexTo = NextIndex(0);
    bgIndexFrom = 0;
    bgIndexTo = NextIndex(0);
    if (colors.empty()) return;
    bgTopColor = colors[0].TopColor;
    bgBottomColor = colors[0].BottomColor;
}

void ColorController::RetargetBackground() {
    if (colors.empty()) return;
    // The clamp matters right after Reset, when `time` is still -delta: the target is then the
    // `from` entry itself.
    const float t = std::clamp(time, 0.0f, 1.0f);
    const ColorBP& from = colors[bgIndexFrom];
    const ColorBP& to = colors[bgIndexTo];
    topBGTo = engine::Lerp(from.TopColor, to.TopColor, t);
    bottomBGTo = engine::Lerp(from.BottomColor, to.BottomColor, t);
}

void ColorController::nextColor() {
    if (colors.empty()) return;
    bgIndexFrom = NextIndex(bgIndexFrom);
    bgIndexTo = NextIndex(bgIndexFrom);
    RetargetBackground();
}

engine::Color ColorController::BlockColor() {
    if (colors.empty()) return engine::Color::White();
    time += delta;
    // With a delta of 0.25 the reads blend at 0, 0.25, 0.5, 0.75 and 1, then at 0 of the next
    // pair.
    if (time > 1) {
        time = 0;
        blockIndexFrom = NextIndex(blockIndexFrom);
        blockIndexTo = NextIndex(blockIndexFrom);
        bgIndexFrom = NextIndex(bgIndexFrom);
        bgIndexTo = NextIndex(bgIndexFrom);
    }
    RetargetBackground();
    return engine::Lerp(colors[blockIndexFrom].blockColor, colors[blockIndexTo].blockColor,
                        std::clamp(time, 0.0f, 1.0f));
}

void ColorController::OnUpdate() {
    if (colors.empty()) return;
    // A share of the remaining way, not of the whole: at 0.02 s and speed 0.5 each frame covers 1%
    // of what is left. The approach slows as it nears the target, hence the arrival threshold.
    const float f = std::clamp(engine::Time::deltaTime() * bgTransitionSpeed, 0.0f, 1.0f);
    bgTopColor = engine::Lerp(bgTopColor, topBGTo, f);
    bgBottomColor = engine::Lerp(bgBottomColor, bottomBGTo, f);
    if (SquaredDistance(bgBottomColor, bottomBGTo) < kArrived) nextColor();
    if (!backgroundMat) return;
    backgroundMat->SetColor(engine::Material::kTopColor, bgTopColor);
    backgroundMat->SetColor(engine::Material::kBottomColor, bgBottomColor);
}
