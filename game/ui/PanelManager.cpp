#include "game/ui/PanelManager.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Zavo::Managers::Menu {

namespace {

// Alpha to add or take away this frame for a fade of `seconds` from one end to the other.
float FadeStep(float seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return 1;
    return engine::Time::unscaledDeltaTime() / seconds;
}

void SetTouchable(engine::ui::CanvasGroup& group, bool on) {
    group.SetBlocksRaycasts(on);
    group.SetInteractable(on);
}

}  // namespace

void PanelManager::Initialize() {
    canvasGroup = node()->GetComponent<engine::ui::CanvasGroup>();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        engine::Log::Error("Panel '" + node()->name() + "': its node has no CanvasGroup to fade");
        return;
    }
    // Whatever the layout left in the flags, a panel that is not fully shown takes no touch.
    if (group->alpha() < 1) SetTouchable(*group, false);
}

engine::ui::CanvasGroup* PanelManager::Group(const char* operation) {
    if (!canvasGroup.Get()) canvasGroup = node()->GetComponent<engine::ui::CanvasGroup>();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        engine::Log::Error("Panel '" + node()->name() + "': " + operation +
                           " needs a CanvasGroup on the panel's node");
    return group;
}

void PanelManager::Appear(Events::EventArgs*) {
    StopAppearDisappearRoutine();
    node()->SetActive(true);
    engine::ui::CanvasGroup* group = Group("Appear");
    if (!group) return;
    if (!isActiveAndEnabled()) {
        // Under an inactive parent no routine runs: the panel is shown whole for when the
        // parent comes back.
        group->SetAlpha(1);
        SetTouchable(*group, true);
        return;
    }
    appearDisappearRoutine = StartRoutine(AppearRoutine());
}

void PanelManager::Disappear() {
    if (!node()->activeSelf()) return;
    StopAppearDisappearRoutine();
    engine::ui::CanvasGroup* group = Group("Disappear");
    if (!group) {
        node()->SetActive(false);
        return;
    }
    // Touches stop with the first step: a fading panel never takes a press, and an Appear
    // during the fade-out starts from a panel that is not touchable.
    SetTouchable(*group, false);
    if (!isActiveAndEnabled()) {
        group->SetAlpha(0);
        node()->SetActive(false);
        return;
    }
    appearDisappearRoutine = StartRoutine(DisappearRoutine());
}

engine::Routine PanelManager::AppearRoutine() {
    for (;;) {
        engine::ui::CanvasGroup* group = canvasGroup.Get();
        if (!group) co_return;
        if (group->alpha() >= 1) {
            SetTouchable(*group, true);
            co_return;
        }
        group->SetAlpha(group->alpha() + FadeStep(appearTime));
        co_await engine::NextFrame();
    }
}

engine::Routine PanelManager::DisappearRoutine() {
    for (;;) {
        engine::ui::CanvasGroup* group = canvasGroup.Get();
        if (!group) co_return;
        if (group->alpha() <= 0) {
            SetTouchable(*group, false);
            node()->SetActive(false);  // ends this routine with the panel
            co_return;
        }
        group->SetAlpha(group->alpha() - FadeStep(disappearTime));
        co_await engine::NextFrame();
    }
}

void PanelManager::StopAppearDisappearRoutine() {
    if (appearDisappearRoutine.IsRunning()) StopRoutine(appearDisappearRoutine);
}

}  // namespace Zavo::Managers::Menu
