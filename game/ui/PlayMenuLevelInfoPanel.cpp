#include "game/ui/PlayMenuLevelInfoPanel.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"

void PlayMenuLevelInfoPanel::Appear(Zavo::Managers::Events::EventArgs* eventArgs) {
    const int level = GamePrefs::SavedLevel();
    if (engine::ui::Text* text = LevelText.Get())
        text->SetText("LEVEL " + std::to_string(level + 1));
    pressed = false;
    PanelManager::Appear(eventArgs);
    Punch(kPunch);
}

void PlayMenuLevelInfoPanel::Disappear() {
    PanelManager::Disappear();
    Punch(-kPunch);
}

void PlayMenuLevelInfoPanel::Punch(float strength) {
    // A punch still running ends at rest first, so the card never stays scaled.
    if (punchTween) punchTween.Kill(/*complete=*/true);
    punchTween = engine::Tween::PunchScale(node(), {strength, strength, strength}, kPunchSeconds,
                                           kPunchVibrato, 1);
}

void PlayMenuLevelInfoPanel::PlayButtonClick() {
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    if (!hub || !hub->EventManager()) return;
    // One press starts one load: a second tap while the loading panel comes up would start
    // another. The card takes touches again when it is next shown.
    if (pressed) return;
    pressed = true;
    if (engine::ui::CanvasGroup* group = panelCanvasGroup()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    hub->EventManager()->InvokeEvent(::EventTypes::PlayButtonClick);
}
