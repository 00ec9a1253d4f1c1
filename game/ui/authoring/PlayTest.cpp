/*
 * Plays the edited level in additively loaded scenes while the editor's scene stays in place.
 * PlayTest holds the run's state: Start copies the level into a shared object and loads the hub
 * scene, or only the level loader when the hub is already there. BuildPlayTestScene fills the hub
 * scene and points its DataManager at that same object. PlayTestListener then turns bus events
 * into stage counts and status texts, which PlayTest shows on the bar. Bind must come before
 * Start, which writes through the shared level.
 */
#include "game/ui/authoring/PlayTest.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/app/MainManager.h"
#include "game/content/LevelScene.h"
#include "game/content/ManagerScene.h"
#include "game/content/Templates.h"
#include "game/events/EventRunner.h"
#include "game/app/GamePrefs.h"
#include "game/gameplay/DataManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/services/PoolingManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/authoring/AuthoringSetup.h"
#include "game/ui/authoring/AuthoringWidgets.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventRunner;

namespace {

// The play-test's hub, once its scene is live. Asking MainManager::Instance() before that would
// make a hub of its own in the editor's scene.
MainManager* PlayTestHub() {
    // Gives null while no hub is live, so each caller tests the result before using it.
    return engine::SceneManager::FindComponent<MainManager>();
}

}  // namespace

void PlayTest::Bind(std::shared_ptr<LevelData> level, std::function<void()> back) {
    level_ = std::move(level);
    back_ = std::move(back);
}

// Reads the shared level, so the count is that of the last level passed to Start, and 0 before
// Bind.
int PlayTest::stageCount() const {
    return level_ ? static_cast<int>(level_->LevelStartInfos.size()) : 0;
}

// The text is kept even when there is no label to show it. On the first play-test the status is
// set before the hub scene has built its bar, and AttachBar puts the kept text on the label later.
void PlayTest::SetStatus(std::string text) {
    statusText_ = std::move(text);
    if (engine::ui::Text* status = status_.Get()) status->SetText(statusText_);
}

void PlayTest::AttachBar(engine::Node* bar, engine::ui::Text* status) {
    bar_ = bar;
    status_ = status;
    if (status) status->SetText(statusText_);
}

// Overwrites the shared level in place instead of swapping the pointer. The hub's DataManager
// holds the bare address of this object, so a new object would leave it playing the old one. It
// also means later edits do not reach a running play-test.
void PlayTest::Start(const LevelData& level) {
    *level_ = level;
    running_ = true;
    stage_ = 0;
    SetStatus("Stage 1 of " + std::to_string(stageCount()));
    // Stop hides the bar but leaves it in the hub scene, so later runs have to show it again. On
    // the first run there is no bar yet.
    if (engine::Node* bar = bar_.Get()) bar->SetActive(true);
    if (!engine::SceneManager::GetSceneByName(kPlayTestSceneName)) {
        // The hub's start-up loads the level through the loader scene, as at a game's launch.
        MainManager::ResetStartupForTests();
        engine::SceneManager::LoadScene(kPlayTestSceneName, engine::LoadSceneMode::Additive);
        // The hub's own start-up brings the level in on this path, so going on to LoadLevelScene
        // would load it twice.
        return;
    }
    LoadLevelScene();
}

void PlayTest::LoadLevelScene() {
    engine::SceneManager::LoadScene(kLevelLoaderSceneName, engine::LoadSceneMode::Additive);
}

bool PlayTest::Busy() {
    return engine::SceneManager::GetSceneByName(kLevelLoaderSceneName) != nullptr;
}

// Unloading is asynchronous, so a scene can still be found for a while after Stop. This is also
// true during a normal run, because it looks only at the scenes and not at running_.
bool PlayTest::Closing() {
    return engine::SceneManager::GetSceneByName(kLevelSceneName) != nullptr || Busy();
}

void PlayTest::Restart() {
    // The loader is still bringing the level in: it is as fresh as a restart would make it.
    if (!running_ || Busy()) return;
    // As the game restarts a level: the bus drops the level's callbacks, the pool takes its
    // pieces back, and the loader scene swaps the level scene for a fresh one.
    if (PlayTestHub()) EventRunner::LevelRestart();
    // The count starts from zero again, while the status shows it plus one.
    stage_ = 0;
    SetStatus("Stage 1 of " + std::to_string(stageCount()));
    LoadLevelScene();
}

void PlayTest::Stop() {
    if (!running_) return;
    // Cleared first, so a second Stop returns at once and a Restart after it does nothing.
    running_ = false;
    // Sent before the scenes are unloaded, so the level's callbacks and pooled pieces are let go
    // while the level still exists.
    if (PlayTestHub()) EventRunner::LevelRestart();
    // Checks both scenes, since Stop may come while the loader is still at work as well as in the
    // middle of play.
    for (const char* scene : {kLevelSceneName, kLevelLoaderSceneName})
        if (engine::SceneManager::GetSceneByName(scene))
            engine::SceneManager::UnloadSceneAsync(scene);
    if (MainManager* hub = PlayTestHub()) hub->SetLastLoadedScene("");
    if (engine::Node* bar = bar_.Get()) bar->SetActive(false);
}

namespace {

using engine::Node;
using engine::ui::TextAlignment;

// Follows the level through the bus: stages, the win, the loss.
class PlayTestListener : public engine::Component {
public:
    engine::Ref<PlayTest> playTest;
    // Starts each loaded level as level progression does; its other handlers (the level order,
    // the reload at a level's end) are not the play test's.
    engine::Ref<Zavo::Managers::GameManager> starter;

    // Without a hub or its bus nothing is registered, and the status then stays as PlayTest set
    // it.
    void OnStarted() override {
        MainManager* hub = PlayTestHub();
        auto* bus = hub ? hub->EventManager() : nullptr;
        if (!bus) return;
        if (auto* game = starter.Get())
            bus->Register(EventTypes::LevelLoaded,
                          EventAction::Bind<&Zavo::Managers::GameManager::LevelLoaded>(game));
        bus->Register(EventTypes::StageCompleted,
                      EventAction::Keyed(this, "PlayTestStage", [this](auto*) { OnStage(); }));
        bus->Register(EventTypes::PreLevelSuccess,
                      EventAction::Keyed(this, "PlayTestWon", [this](auto*) {
                          Say("Won: every ring merged. Back to the editor, or play again");
                      }));
        bus->Register(EventTypes::LevelFail,
                      EventAction::Keyed(this, "PlayTestLost", [this](auto*) {
                          Say("Lost: the merge area is full. Play again, or edit the level");
                      }));
    }

private:
    // With two stages, the first completion raises stage() to 1 and the text becomes "Stage 2 of
    // 2". The second raises it to 2, which is no longer below the count, so the text is left alone
    // for the win message.
    void OnStage() {
        PlayTest* test = playTest.Get();
        if (!test) return;
        test->StageCompleted();
        if (test->stage() < test->stageCount())
            test->SetStatus("Stage " + std::to_string(test->stage() + 1) + " of " +
                            std::to_string(test->stageCount()));
    }
    void Say(std::string text) {
        if (PlayTest* test = playTest.Get()) test->SetStatus(std::move(text));
    }
};

// Keeps the bar inside narrow screens: scaled down to the frame's width, never up.
class FitWidth : public engine::Component {
public:
    // Used as a divisor, so it must be set before the first late update; BuildBar does so as it
    // adds the component.
    float width = 0;
    void OnLateUpdate() override {
        const auto* frame = node()->parent()->GetComponent<engine::ui::RectTransform>();
        const float s = std::min(1.0f, frame->rect().width / width);
        // A frame with no width yet gives a scale of 0, which is skipped so the bar does not
        // collapse. The scale is written only when it differs from the current one.
        if (s > 0 && node()->localScale().x != s) node()->SetLocalScale({s, s, 1});
    }
};

// Anchors the bar to the top centre of the safe frame, 24 below its edge. The buttons keep the
// bare PlayTest pointer, so it must outlive the bar.
void BuildBar(Node* canvasNode, PlayTest* playTest) {
    Node* safe = engine::ui::CreateUiNode(canvasNode, "PlayTestSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* bar = engine::ui::CreateUiNode(safe, "PlayTestBar");
    bar->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -24},
                                                          {1040, 200});
    // Wider than the bar's 1040 on purpose of the sum: a frame of 540 gives a scale of 0.5 and a
    // bar of 520, leaving 10 free on each side.
    bar->AddComponent<FitWidth>()->width = 1080;
    UiBuild::Panel(bar, "PlayTestCard", {0, 0}, {1040, 200}, UiTheme::kPanel);
    Node* card = bar->Find("PlayTestCard");
    AuthoringWidgets::Button(card, "PlayTestBack", "Editor", "arrow", UiTheme::kSky, {20, 36},
                             {250, 120}, [playTest] { playTest->Back(); })
        ->node()
        ->Find("PlayTestBackIcon")
        ->SetLocalEulerAngles({0, 0, 180});
    AuthoringWidgets::Button(card, "PlayTestRestart", "Again", "restart", UiTheme::kGold, {770, 36},
                             {250, 120}, [playTest] { playTest->Restart(); });
    Node* title = UiBuild::At(card, "PlayTestTitle", {290, 22}, {460, 60});
    UiBuild::Label(title, "Play test", UiTheme::kSmallSize, UiTheme::kInkSoft);
    Node* status = UiBuild::At(card, "PlayTestStatus", {290, 78}, {460, 100});
    engine::ui::Text* text = UiBuild::Label(status, "", 38, UiTheme::kInk);
    text->SetWrap(true);
    text->SetBestFit(true);
    text->SetBestFitRange(24, 38);
    // Comes last because it writes the kept status text into the finished label at once.
    playTest->AttachBar(bar, text);
}

}  // namespace

void BuildPlayTestScene(engine::Scene& scene, const AuthoringSetup& setup,
                        std::shared_ptr<LevelData> level) {
    RegisterGameTemplates();
    // Looks through the loaded scenes, as the PlayTest belongs to the editor and not to the scene
    // being built. It can be null, in which case the hub is still made but gets no bar.
    PlayTest* playTest = engine::SceneManager::FindComponent<PlayTest>();

    Node* root = scene.CreateNode("MainManager");
    auto* hub = root->AddComponent<MainManager>();
    if (setup.editorSettings) hub->SetEditorGameSettings(setup.editorSettings.get());
    auto* data = root->CreateChild("DataManager")->AddComponent<DataManager>();
    data->Bind(setup.assets);
    // The list holds only a bare pointer. The shared pointer given to PlayTest::Bind is what keeps
    // the level alive after this function returns.
    data->LevelDatas = {level.get()};
    hub->DataManager.Set(data);
    // The game's loader brings the edited level in; the catalogue plays it in place of its own.
    auto* loadCheck = root->CreateChild("SceneLoadCheck")->AddComponent<SceneLoadCheck>();
    loadCheck->NextLoadSceneType = LoadSceneType::LevelScene;
    hub->SceneLoadCheck.Set(loadCheck);
    if (setup.levelCatalogue) {
        setup.levelCatalogue->playFirst = Zavo::Utility::SceneReference(kPlayTestLevelScenePath);
        // The saved level is read once, when the hub scene is built, and not again for later
        // play-tests in the same hub.
        setup.levelCatalogue->playFirstWhileLevel = GamePrefs::SavedLevel();
    }
    auto* starter = root->CreateChild("GameManager")->AddComponent<Zavo::Managers::GameManager>();
    auto* pool =
        root->CreateChild("PoolingManager")->AddComponent<Zavo::Managers::Pool::PoolingManager>();
    pool->SetPoolingData(setup.poolTable);
    pool->SetPoolParent(root->CreateChild("Pool"));
    hub->SetPoolingManager(pool);
    auto* listener = root->AddComponent<PlayTestListener>();
    listener->playTest = playTest;
    listener->starter = starter;

    Node* canvasNode = scene.CreateNode("PlayTestCanvas");
    // The sort order puts the bar above canvases with a lower one.
    canvasNode->AddComponent<engine::ui::Canvas>()->SetSortOrder(50);
    if (playTest) BuildBar(canvasNode, playTest);
}
