#pragma once
// Plays the edited level in the game's own level scene, beside the editor: a small hub (event
// bus, gameplay data holding only this level, the object pool) in a scene of its own, which loads
// the level as the game does, through "LevelLoaderScene". A bar on top tells how the play goes
// and leads back: PlayTestBack (to the editor), PlayTestRestart, PlayTestStatus.
//
//   playTest->Start(level);   // the editor hides itself first
//   playTest->Stop();         // the level is taken down the way a restart takes it down
//
// The hub scene stays loaded between play-tests, so the start-up runs once, as in the game.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/gameplay/LevelData.h"

namespace engine::ui {
class Text;
}

class PlayTest : public engine::Component {
public:
    // `level` is what the hub scene's DataManager plays; `back` runs when the player asks to
    // return to the editor.
    void Bind(std::shared_ptr<LevelData> level, std::function<void()> back);

    void Start(const LevelData& level);
    void Restart();
    void Stop();
    bool running() const { return running_; }
    // The loader scene is bringing a level in.
    static bool Busy();
    // A level scene or its loader is still loaded (a play-test that ended is being taken down).
    static bool Closing();

    // The hub scene's bar, when built.
    void AttachBar(engine::Node* bar, engine::ui::Text* status);
    void Back() {
        if (back_) back_();
    }
    // "Stage 1 of 2", "Won: every ring merged", "Lost: the merge area is full".
    const std::string& statusText() const { return statusText_; }
    void SetStatus(std::string text);

    int stage() const { return stage_; }
    void StageCompleted() { ++stage_; }
    int stageCount() const;

private:
    void LoadLevelScene();

    std::shared_ptr<LevelData> level_;
    std::function<void()> back_;
    engine::Ref<engine::Node> bar_;
    engine::Ref<engine::ui::Text> status_;
    std::string statusText_;
    bool running_ = false;
    int stage_ = 0;
};

// The hub scene of the play-test: hub, data, pool and the bar, wired to the editor's PlayTest.
void BuildPlayTestScene(engine::Scene& scene, const struct AuthoringSetup& setup,
                        std::shared_ptr<LevelData> level);
