/*
 * Draws an amount with its sign and moves it to new values, at once or by a per-frame routine.
 * Both ways end in SetCurrency, and currencyAmount is the number on display, so it also holds the
 * in-between values of a count.
 */
#include "game/economy/CurrencyUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zavo::Managers {

void CurrencyUI::Initialize(std::string_view currencyIcon, std::string_view currencySign_,
                            int amount) {
    if (engine::ui::Image* image = currencyImage.Get()) image->SetSprite(std::string(currencyIcon));
    currencySign = currencySign_;
    SetCurrency(amount);
}

void CurrencyUI::SetCurrency(int nextAmount) {
    // Compared before the assignment; a new counter holds 0, so a first amount of 0 does not
    // punch.
    if (nextAmount != currencyAmount) PunchAnimation();
    currencyAmount = nextAmount;
    ShowAmount();
}

void CurrencyUI::SetCurrencyIncremental(int nextAmount) {
    // Two counts running together would both write currencyAmount each frame.
    StopRoutine(incrementRoutine);
    PunchAnimation();
    incrementRoutine = StartRoutine(MoneyChangeRoutine(nextAmount));
}

engine::Routine CurrencyUI::MoneyChangeRoutine(int nextAmount) {
    // Each step closes the given share of what is left, so the count is quick at first and eases
    // into the target.
    float t = 0;
    // From 0 to 100 with frames of 0.125 s, t is 0, 0.25, 0.5 and 0.75, showing 0, 25, 62 and 90;
    // then t reaches 1 and the loop ends.
    while (t < 1) {
        const double shown = currencyAmount;
        const double next = shown + (nextAmount - shown) * std::clamp(t, 0.0f, 1.0f);
        currencyAmount = static_cast<int>(std::trunc(next));
        ShowAmount();
        t += 2 * engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Lands exactly on the target, which truncation may have left short, and punches again if it
    // had.
    SetCurrency(nextAmount);
}

void CurrencyUI::PunchAnimation() {
    engine::Node* target = punchAnimationParent.Get();
    if (!target) return;
    // Finishing the old punch first keeps the new one from starting at a half-punched scale.
    if (punchTween) punchTween.Kill(/*complete=*/true);
    punchTween = engine::Tween::PunchScale(target, {punch, punch, punch}, punchDuration, vibrato, 1);
}

void CurrencyUI::ShowAmount() {
    engine::ui::Text* label = currencyAmountText.Get();
    if (!label) return;
    // Digits and sign in a local buffer: a counter ticking every frame allocates nothing.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + 16, currencyAmount);
    (void)ec;
    // "170" takes 3 of the 64 bytes and leaves 61 for the sign; a longer sign is cut.
    const size_t room = static_cast<size_t>(buffer + sizeof buffer - end);
    const size_t signLength = std::min(currencySign.size(), room);
    std::copy_n(currencySign.data(), signLength, end);
    label->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer) + signLength));
}

}  // namespace Zavo::Managers
