#pragma once
// The loading screen between scenes: a background picked at random from BgSprites and a progress
// bar that fills in one second of game time.
//
//   loading->Initialize();                 // at start-up: fills once, then fades out
//   BoolArgs finish(true);
//   loading->Appear(&finish);              // fades in and fills; when full, LevelFinish
//                                          // (true) or LevelRestart (false) is raised
//   loading->Disappear();                  // on LoadSceneFinish
//
// The bar runs on game time, so a paused game holds it; the fades run on unscaled time.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/ui/PanelManager.h"

namespace engine::ui {
class Image;
}

namespace Zavo::Managers::Menu {

class LoadingPanel : public PanelManager {
public:
    engine::Ref<engine::ui::Image> ProgressImage;
    engine::Ref<engine::ui::Image> BgImage;
    std::vector<std::string> BgSprites;  // atlas sprite names, at least one

    void Initialize() override;
    // Expects the BoolArgs of LoadSceneStart: true after a win (LevelFinish follows), false for
    // a restart or a load from the menu (LevelRestart follows).
    void Appear(Events::EventArgs* args) override;
    void Disappear() override;
    // Hides the panel at once, without a fade.
    void Close();

    bool filling() const { return progressTween.IsActive(); }

private:
    void ChooseBackground();
    // Empties the bar and fills it over a second of game time, then calls `whenFull`.
    void RestartFill(std::function<void()> whenFull);

    engine::Tween progressTween;
};

}  // namespace Zavo::Managers::Menu
