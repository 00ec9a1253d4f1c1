#include "game/ui/LoadingPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/events/EventRunner.h"

namespace Zavo::Managers::Menu {

namespace {
constexpr float kFillSeconds = 1;
}

void LoadingPanel::Initialize() {
    PanelManager::Initialize();
    ChooseBackground();
    engine::Ref<LoadingPanel> self(this);
    RestartFill([self] {
        if (LoadingPanel* panel = self.Get()) panel->Disappear();
    });
}

void LoadingPanel::Appear(Events::EventArgs* args) {
    // Only the flag is kept: the payload belongs to the raise and is gone when the bar is full.
    auto* finish = dynamic_cast<Events::BoolArgs*>(args);
    if (!finish)
        engine::Log::Error("LoadingPanel '" + node()->name() +
                           "': Appear expects the BoolArgs of LoadSceneStart; restarting the level "
                           "when the bar is full");
    const bool levelFinish = finish && finish->value;
    ChooseBackground();
    RestartFill([levelFinish] {
        if (levelFinish)
            Events::EventRunner::LevelFinish();
        else
            Events::EventRunner::LevelRestart();
    });
    PanelManager::Appear(args);
}

void LoadingPanel::Disappear() {
    PanelManager::Disappear();
}

void LoadingPanel::Close() {
    node()->SetActive(false);
}

void LoadingPanel::ChooseBackground() {
    engine::ui::Image* background = BgImage.Get();
    if (!background) return;
    if (BgSprites.empty()) {
        engine::Log::Error("LoadingPanel '" + node()->name() +
                           "': BgSprites is empty, so the background keeps '" +
                           background->sprite() + "'");
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(BgSprites.size()));
    background->SetSprite(BgSprites[static_cast<size_t>(pick)]);
}

void LoadingPanel::RestartFill(std::function<void()> whenFull) {
    // A fill still running is dropped where it is: its event must not come as well.
    if (progressTween.IsActive()) progressTween.Kill(false);
    engine::ui::Image* bar = ProgressImage.Get();
    if (!bar) {
        // Without a bar the second still passes, so the load goes on.
        engine::Log::Error("LoadingPanel '" + node()->name() + "': no ProgressImage to fill");
        progressTween = engine::Tween::Value(0, 1, kFillSeconds, [](float) {})
                            .SetLink(this)
                            .OnComplete(std::move(whenFull));
        return;
    }
    bar->SetFillAmount(0);
    progressTween = engine::Tween::Fill(bar, 1, kFillSeconds).OnComplete(std::move(whenFull));
}

}  // namespace Zavo::Managers::Menu
