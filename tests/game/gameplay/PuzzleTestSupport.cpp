/*
 * Builds a small, repeatable game for the puzzle tests and drives it frame by frame without a
 * window. SetUp resets the engine and its global services and hooks event recording; Boot then
 * creates a manager scene with data and pool, and LoadLevel adds the real level scene on top, so
 * the three must run in that order. Input helpers set the pointer, and the frame helpers let the
 * game react to it. Results are read back as colour letters from BoardQuery or as recorded events
 * with their times. TearDown detaches the global hooks before the fixture goes away.
 */
#include "PuzzleTestSupport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/storage/MemoryStore.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenSystem.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/content/LevelScene.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameplayAssetReaders.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/services/PoolingManager.h"

namespace puzzle_test {

namespace {
// The position in the string is the ObjectType value: R is at index 5, so Colour('R') gives the
// type with value 5. A change to the order of the enum's colours must be made here too.
constexpr const char* kLetters = ".BGOPRTY";

// context is the fixture's raised vector, as passed to SetRaiseHook. Events raised within one
// frame share a time, so tests compare times with a tolerance of one frame.
void RecordRaise(void* context, EventTypes type, const Zavo::Managers::Events::EventArgs*) {
    static_cast<std::vector<Raised>*>(context)->push_back({engine::Time::time(), type});
}

// The order of the rows matters more than their names, since a PoolID picks its row by position. A
// row inserted in the middle would shift the ones after it.
std::shared_ptr<Zavo::Managers::Pool::ScriptablePooling> PoolTable() {
    using Zavo::Managers::Pool::PoolObject;
    auto table = std::make_shared<Zavo::Managers::Pool::ScriptablePooling>();
    // Rows follow PoolID order; the currency rows have no template in these tests.
    table->poolObjects = {
        PoolObject{{""}, "Currency", 0, true},
        PoolObject{{""}, "CurrencyDropElement", 0, true},
        PoolObject{{""}, "CurrencyText", 0, true},
        PoolObject{{kRingTemplate}, "TorusObject", 40, true},
        PoolObject{{kPillarTemplate}, "BaseObject", 10, true},
        PoolObject{{kMergeExplosionTemplate}, "MergeExplosion", 4, true},
    };
    return table;
}
}  // namespace

// Starts at 1, so the '.' at index 0 is not accepted as a colour. An unknown letter fails the test
// but still returns a value, letting the caller run on.
ObjectType Colour(char letter) {
    for (int i = 1; i <= kObjectTypeColourCount; ++i)
        if (kLetters[i] == letter) return static_cast<ObjectType>(i);
    ADD_FAILURE() << "no colour letter " << letter;
    return ObjectType::None;
}

// Values outside the letter table become '?', so a bad type shows up in a compared string instead
// of reading past the table.
char Letter(ObjectType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i <= kObjectTypeColourCount ? kLetters[i] : '?';
}

std::string Letters(const std::vector<ObjectType>& colours) {
    std::string s;
    for (ObjectType c : colours) s += Letter(c);
    return s;
}

// Tuning data comes from the game's own Gameplay files, while levels come from the test's text.
// EXPECT is used because ASSERT cannot return from a function with a result. Text that is not JSON
// makes parse throw; a level the loader rejects is reported and left out, which moves later levels
// down one index.
std::shared_ptr<GameplayAssets> MakeAssets(const std::vector<std::string>& levelJson) {
    auto assets = std::make_shared<GameplayAssets>();
    engine::AssetReport report;
    engine::ResourceFolder folder("Gameplay");
    auto game = engine::LoadDataAsset<GameData>(folder.FileOf("GameData"), ReadGameData, report);
    auto objects =
        engine::LoadDataAsset<ObjectData>(folder.FileOf("ObjectData"), ReadObjectData, report);
    auto feel = engine::LoadDataAsset<GameFeelData>(folder.FileOf("GameFeelData"), ReadGameFeelData,
                                                    report);
    EXPECT_TRUE(game && objects && feel) << report.Text();
    if (game) assets->gameData = *game;
    if (objects) assets->objectData = *objects;
    if (feel) assets->gameFeelData = *feel;
    // Has to follow the assignment above, which replaces the whole objectData.
    assets->objectData.SetDictionary();
    for (const std::string& text : levelJson) {
        engine::AssetReport levelReport("test level");
        auto level = LevelDataLoader::Read(nlohmann::json::parse(text), levelReport);
        EXPECT_TRUE(level) << levelReport.Text();
        if (level) assets->levels.push_back(std::move(*level));
    }
    return assets;
}

// Also called by hand between table rows, so it must work repeatedly in one test. It does not
// empty raised; such tests count events from a mark.
void PuzzleTest::SetUp() {
    engine::Engine::Reset();
    engine::TweenSystem::Install();
    engine::TimerSystem::Install();
    // A static local runs its initialiser once per process, so later SetUp calls do not attach the
    // pointer to the frame loop again.
    static const int pointerSystem = engine::PointerInput::AttachToFrameLoop();
    (void)pointerSystem;
    engine::PointerInput::Primary().Reset();
    GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    Zavo::Managers::MainManager::ResetStartupForTests();
    Zavo::Managers::Events::EventManager::SetRaiseHook(&RecordRaise, &raised);
    auto recorder = std::make_unique<engine::HapticsRecorder>();
    // The raw pointer is taken before the move, because Haptics owns the recorder from then on.
    haptics = recorder.get();
    engine::Haptics::SetOutput(std::move(recorder));
}

void PuzzleTest::TearDown() {
    // The hook holds the address of raised, a member of this fixture, so it must be gone before
    // the fixture is. Clearing it first also keeps events raised during the reset out of the
    // recording.
    Zavo::Managers::Events::EventManager::SetRaiseHook(nullptr, nullptr);
    engine::Haptics::SetOutput(nullptr);
    haptics = nullptr;
    engine::Engine::Reset();
    engine::TweenSystem::Clear();
    engine::TimerSystem::Clear();
    engine::PointerInput::Primary().Reset();
}

// An ASSERT in here ends Boot alone, and the calling test carries on after the failure.
void PuzzleTest::Boot(const std::vector<std::string>& levelJson) {
    assets = MakeAssets(levelJson);
    RegisterPuzzleTemplates();
    // The scene builder captures this copy, which keeps the assets alive for as long as the
    // builder is registered, whatever happens to the fixture's own pointer.
    std::shared_ptr<GameplayAssets> data = assets;
    engine::SceneManager::Register("LevelLoaderScene", "Tests/LevelLoaderScene",
                                   [](engine::Scene&) {});
    engine::SceneManager::Register(
        "TestManagerScene", "Tests/ManagerScene", [data](engine::Scene& s) {
            engine::Node* root = s.CreateNode("MainManager");
            auto* hub = root->AddComponent<Zavo::Managers::MainManager>();
            auto* dm = root->CreateChild("DataManager")->AddComponent<DataManager>();
            // Data is bound before Initialize, and the manager is handed to the hub last, so the
            // hub receives one that is already set up.
            dm->Bind(data);
            dm->Initialize();
            hub->DataManager.Set(dm);
            auto* pool = root->CreateChild("PoolingManager")
                             ->AddComponent<Zavo::Managers::Pool::PoolingManager>();
            pool->SetPoolingData(PoolTable());
            pool->SetPoolParent(root->CreateChild("Pool"));
            hub->SetPoolingManager(pool);
        });
    engine::SceneManager::LoadScene("TestManagerScene", engine::LoadSceneMode::Additive);
    Frames(1);
    auto* pool = Zavo::Managers::MainManager::Instance()->PoolingManager();
    ASSERT_NE(pool, nullptr);
    // The hub fills the pool in its start-up once that step is wired; fill it here otherwise.
    if (!pool->HasQueue(PoolID::TorusObject)) pool->Initialize();
}

// Needs Boot first, as the level is built from the hub's data and pool. After one frame the test
// itself calls LevelInitialized to start the level.
void PuzzleTest::LoadLevel() {
    engine::SceneManager::Register(kLevelSceneName, "Scenes/LevelScene", BuildLevelScene);
    engine::SceneManager::LoadScene(kLevelSceneName, engine::LoadSceneMode::Additive);
    Frames(1);
    auto* check = engine::SceneManager::FindComponent<LevelInitializableCheck>();
    ASSERT_NE(check, nullptr);
    check->LevelInitialized();
}

// Places the object under a TestObjects node in the manager scene, made on first use, so Boot must
// have run. Failures are recorded and null may come back, so callers still have to check.
engine::Node* PuzzleTest::Spawn(const char* templateName) {
    engine::Scene* scene = engine::SceneManager::GetSceneByName("TestManagerScene");
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    engine::Node* root = scene->root(0)->Find("TestObjects");
    if (!root) root = scene->root(0)->CreateChild("TestObjects");
    engine::Node* node = engine::TemplateRegistry::Shared().Instantiate(templateName, root);
    EXPECT_NE(node, nullptr) << templateName;
    return node;
}

void PuzzleTest::Frames(int frames) {
    engine::HeadlessDriver(kFrame).RunFrames(frames);
}

void PuzzleTest::Run(double seconds) {
    engine::HeadlessDriver(kFrame).RunSeconds(seconds);
}

// Read from the loaded feel data, so expected times follow the tuned jump time. assets is null
// until Boot has run.
float PuzzleTest::T() const {
    return assets->gameFeelData.JumpToMergeAreaMoveData.Time;
}

// Projects through the main camera and drops the depth. Without a camera it records a failure and
// returns the default point.
engine::Vec2 PuzzleTest::ScreenOf(engine::Vec3 world) const {
    engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The centre is looked up at the time of the call, so a point taken while the row slides soon goes
// stale.
engine::Vec2 PuzzleTest::PillarPoint(int stage, int pillar) const {
    auto centre = BoardQuery::PillarColliderCenter(stage, pillar);
    EXPECT_TRUE(centre) << "no stage " << stage << " pillar " << pillar;
    return centre ? ScreenOf(*centre) : engine::Vec2{};
}

engine::Vec2 PuzzleTest::MergePoint() const {
    auto centre = BoardQuery::MergeAreaColliderCenter();
    EXPECT_TRUE(centre);
    return centre ? ScreenOf(*centre) : engine::Vec2{};
}

void PuzzleTest::Press(engine::Vec2 p) {
    engine::PointerInput::Primary().Press(p.x, p.y);
}
void PuzzleTest::Move(engine::Vec2 p) {
    engine::PointerInput::Primary().Move(p.x, p.y);
}
void PuzzleTest::Release() {
    engine::PointerInput::Primary().Release();
}

// Press and release fall in separate frames, so the game sees the pointer down before it sees it
// up. A tap therefore costs two frames of game time.
void PuzzleTest::Tap(engine::Vec2 p) {
    Press(p);
    Frames(1);
    Release();
    Frames(1);
}

// Each bar parts two neighbours, so three pillars with just the middle one filled read as |RR|. An
// empty string can mean no pillars or a single empty one.
std::string PuzzleTest::Pillars() const {
    const BoardQuery::BoardState state = BoardQuery::State();
    std::string s;
    for (size_t i = 0; i < state.pillars.size(); ++i) {
        if (i) s += '|';
        s += Letters(state.pillars[i]);
    }
    return s;
}

std::string PuzzleTest::Merge() const {
    return Letters(BoardQuery::State().merge);
}

// from is usually raised.size() noted earlier, so an unchanged recording gives an empty list.
std::vector<EventTypes> PuzzleTest::EventsSince(size_t from) const {
    std::vector<EventTypes> out;
    for (size_t i = from; i < raised.size(); ++i) out.push_back(raised[i].type);
    return out;
}

// Counts over the whole recording, including events from an earlier SetUp in the same test.
size_t PuzzleTest::Count(EventTypes type) const {
    size_t n = 0;
    for (const Raised& r : raised) n += r.type == type;
    return n;
}

// Gives engine time, not time since a mark, so tests subtract their own start. The result is empty
// when the event was not raised; check Count before dereferencing it.
std::optional<double> PuzzleTest::FirstTime(EventTypes type, size_t from) const {
    for (size_t i = from; i < raised.size(); ++i)
        if (raised[i].type == type) return raised[i].time;
    return std::nullopt;
}

}  // namespace puzzle_test
