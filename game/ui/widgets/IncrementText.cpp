/*
 * Runs a tween whose steps each cut the current float to a whole number and write it to the label.
 * Configure supplies the label, texts and pace that a later SetValue uses; without a live label
 * the steps show nothing.
 */
#include "game/ui/widgets/IncrementText.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace {

// Enough for any 64-bit integer with its sign.
constexpr size_t kDigits = 24;

// x toward zero, kept inside what a long long holds (not-a-number shows 0).
long long Truncated(float x) {
    if (std::isnan(x)) return 0;
    // Casting a float outside the range of long long is undefined, so values beyond 9.2e18,
    // infinities included, are pinned just inside it first.
    constexpr float kLimit = 9.2e18f;
    if (x >= kLimit) return static_cast<long long>(kLimit);
    if (x <= -kLimit) return -static_cast<long long>(kLimit);
    return static_cast<long long>(std::trunc(x));
}

}  // namespace

void IncrementText::Configure(engine::ui::Text* label, float seconds, engine::Ease countEase,
                              std::string textBefore, std::string textAfter) {
    myText = label;
    duration = seconds;
    ease = countEase;
    before = std::move(textBefore);
    after = std::move(textAfter);
    shown.reserve(before.size() + kDigits + after.size());
}

void IncrementText::SetValue(float from, float to) {
    if (incrementTween) incrementTween.Kill(/*complete=*/false);
    // The step callback captures this, hence the link to the component.
    incrementTween = engine::Tween::Value(from, to, duration, [this](float x) { Show(x); })
                         .SetEase(ease)
                         .SetTimeMode(engine::TimeMode::Unscaled)
                         .SetLink(this);
}

void IncrementText::Show(float x) {
    engine::ui::Text* label = myText.Get();
    if (!label) return;
    const long long number = Truncated(x);
    if (before.empty() && after.empty()) {
        label->SetNumber(number);
        return;
    }
    char digits[kDigits];
    const auto [end, ec] = std::to_chars(digits, digits + kDigits, number);
    (void)ec;  // kDigits holds every long long
    // With "x" before and nothing after, 249.7 arrives here as 249 and becomes "x249".
    shown.clear();
    shown.append(before);
    shown.append(digits, end);
    shown.append(after);
    label->SetText(shown);
}
