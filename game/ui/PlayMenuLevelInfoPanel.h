#pragma once
// The main menu's level card: "LEVEL N" and the play button. It pops in with a punch of its
// scale and shrinks briefly as it fades out; the punches run on game time, the fades on unscaled
// time. The play button raises PlayButtonClick, which the next-load switch answers by starting
// the loading panel towards the level; a second press before the card is shown again is ignored.
//
//   auto* info = node->AddComponent<PlayMenuLevelInfoPanel>();   // node with a CanvasGroup
//   info->SetLevelText(label);
//   info->Initialize();          // by the main menu scene's initialiser
//   info->Appear(nullptr);       // from the level button

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/IInitializable.h"
#include "game/ui/PanelManager.h"

namespace engine::ui {
class Text;
}

class PlayMenuLevelInfoPanel : public Zavo::Managers::Menu::PanelManager, public IInitializable {
public:
    void Initialize() override { PanelManager::Initialize(); }
    void Appear(Zavo::Managers::Events::EventArgs* eventArgs) override;
    void Disappear() override;
    void PlayButtonClick();

    // Authoring.
    void SetLevelText(engine::ui::Text* text) { LevelText = text; }
    bool punching() const { return punchTween.IsActive(); }

    static constexpr float kPunch = 0.15f;
    static constexpr float kPunchSeconds = 0.3f;
    static constexpr int kPunchVibrato = 6;

private:
    void Punch(float strength);

    engine::Ref<engine::ui::Text> LevelText;
    engine::Tween punchTween;
    bool pressed = false;  // play was pressed since the card was last shown
};
