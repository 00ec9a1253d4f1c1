// The in-level HUD on the real manager scene: captions, the stage row, the coin counter, the
// settings button and the win info card, as a player sees them over a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/GameLaunch.h"
#include "game/content/ManagerScene.h"
#include "game/ui/HudSpace.h"
#include "game/ui/UiTheme.h"

namespace {

// A level of `stages` stages, each one pillar of three red rings and an empty one.
std::string LevelOfStages(int stages) {
    std::string json = R"({"LevelStartInfos": [)";
    for (int i = 0; i < stages; ++i) {
        if (i) json += ",";
        json += R"({"SpawnInfos": [{"SpawnPosition": [-0.9, 0, 0], "PillorLimit": 3, )"
                R"("ObjectTypes": ["RedObject", "RedObject", "RedObject"]},)"
                R"({"SpawnPosition": [0.9, 0, 0], "PillorLimit": 3, "ObjectTypes": []}]})";
    }
    return json + "]}";
}

// Tests share one pattern: Boot starts the game on a generated level, then the helpers look up
// visible UI nodes by name and read their text or colour. Nothing is held between lookups, so each
// check sees the current state of the scene.
class HudTest : public ::testing::Test {
protected:
    // HudSpace is cleared along with the engine because its report is static: one left over from
    // an earlier test would satisfy Reported() in the next before any HUD had been built. The
    // stage row test also calls this by hand between boots, so it must stand being run twice in a
    // row.
    void TearDown() override {
        engine::Engine::Quit();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        HudSpace::Clear();
    }

    // Boots the real game on a level of `stages` stages with this persisted level number.
    void Boot(int stages, int storedLevel = 0) {
        const auto dir = std::filesystem::temp_directory_path() / "ringmerge-hud";
        std::filesystem::create_directories(dir);
        const auto file = dir / ("stages" + std::to_string(stages) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before PrepareGame is given the path. A second boot with the same stage count overwrites
        // the file.
        std::ofstream(file) << LevelOfStages(stages);
        automation::AutomationOptions options;
        options.headless = true;
        options.levelFile = file.string();
        ASSERT_TRUE(automation::PrepareGame(options, /*windowed=*/false, content, stderr));
        // The stored number counts from zero, so 11 is shown as "Level 12". Zero here means "leave
        // the store alone", not "store a zero".
        if (storedLevel) GamePrefs::Store().SetInt("Level", storedLevel);
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        // Loading takes an unknown number of steps, so the loop waits for a camera to appear.
        // Steps of zero seconds keep game time still meanwhile, and the limit of 120 ends the wait
        // if the load never finishes.
        for (int i = 0; i < 120 && !engine::SceneManager::FindComponent<engine::Camera>(); ++i)
            engine::Engine::Step(0);
        Run(0.6);  // the HUD's fade-in
    }
    static void Run(double seconds) { engine::HeadlessDriver(1.0f / 60).RunSeconds(seconds); }
    static std::string TextOf(const char* name) {
        const engine::Node* n = engine::ui::FindVisibleUiNode(name);
        const auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        // A missing node or text gives a readable marker such as "<LevelText not shown>", so a
        // failed comparison says which name was not found.
        return text ? text->text() : "<" + std::string(name) + " not shown>";
    }
    static engine::Color CircleColour(int i) {
        const engine::Node* n = engine::ui::FindVisibleUiNode("StageCircle" + std::to_string(i));
        const auto* image = n ? n->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->color() : engine::Color::Clear();
    }
    // Goes straight to the manager's event bus, so a stage can be completed without playing any
    // rings.
    static void Raise(::EventTypes type) {
        Zavo::Managers::MainManager::Instance()->EventManager()->InvokeEvent(type);
    }

    GameContent content;
};

TEST_F(HudTest, ShowsTheLevelTheCountersAndTheSettingsButton) {
    Boot(1);
    EXPECT_EQ(TextOf("LevelText"), "Level 1");
    EXPECT_EQ(TextOf("NextLevelText"), "2");
    EXPECT_EQ(TextOf("StageLevelText"), "LEVEL 1");
    EXPECT_EQ(TextOf("CurrencyText0"), "0");
    const engine::Node* settings = engine::ui::FindVisibleUiNode("SettingsButton");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(engine::ui::DescribeUiNode(*settings).interactable) << "fully shown, so it takes touches";
    // The HUD keeps the top of the screen and tells the board's camera.
    ASSERT_TRUE(HudSpace::Reported());
    EXPECT_GT(HudSpace::Reported()->top, 0.1f);
    EXPECT_LT(HudSpace::Reported()->top, 0.3f);
}

// The picture over a level: the caption's letters are drawn (white fill, navy outline), not a
// blank overlay.
TEST_F(HudTest, DrawsOverTheBoard) {
    // The size must equal the one given to Render below: the caption's rectangle is in screen
    // pixels and is used directly to index the picture.
    engine::Screen::SetSize(540, 960);
    Boot(1);
    const engine::Node* caption = engine::ui::FindVisibleUiNode("LevelText");
    ASSERT_NE(caption, nullptr);
    const engine::ui::Rect r = engine::ui::DescribeUiNode(*caption).rect;
    engine::Image shot;
    ASSERT_TRUE(engine::Screenshot::Render(540, 960, shot));
    int light = 0, dark = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const engine::Color c = shot.At(x, y);
            // Each comparison adds 0 or 1. No pixel counts twice, since light needs red above 0.93
            // and dark needs it below 0.35.
            light += c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
            dark += c.r < 0.35f && c.g < 0.4f && c.b < 0.55f;
        }
    EXPECT_GT(light, 150);
    EXPECT_GT(dark, 150);
    // TearDown does not touch the screen size, which outlives the test, so the default is put back
    // here.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(HudTest, CaptionsFollowTheStoredLevel) {
    Boot(1, /*storedLevel=*/11);
    EXPECT_EQ(TextOf("LevelText"), "Level 12");
    EXPECT_EQ(TextOf("NextLevelText"), "13");
    EXPECT_EQ(TextOf("StageLevelText"), "LEVEL 12");
}

TEST_F(HudTest, TheStageRowHasACirclePerStageAndFillsThemInTurn) {
    for (int stages : {1, 2, 5}) {
        SCOPED_TRACE(std::to_string(stages) + " stages");
        Boot(stages);
        // Circles are numbered from zero: with 5 stages StageCircle4 is the last one visible and
        // StageCircle5 must not be found.
        EXPECT_NE(engine::ui::FindVisibleUiNode("StageCircle" + std::to_string(stages - 1)), nullptr);
        EXPECT_EQ(engine::ui::FindVisibleUiNode("StageCircle" + std::to_string(stages)), nullptr);
        EXPECT_EQ(CircleColour(0), UiTheme::kGold);
        for (int i = 1; i < stages; ++i) EXPECT_EQ(CircleColour(i), UiTheme::kWhite);
        // With 2 stages, the first event leaves circle 0 in kGo and circle 1 in gold; the second
        // leaves both in kGo. After the last stage there is no next circle, hence the check on
        // `done`. No frame runs between the event and the checks, so the colours must change
        // within the event itself.
        for (int done = 1; done <= stages; ++done) {
            Raise(::EventTypes::StageCompleted);
            for (int i = 0; i < done; ++i) EXPECT_EQ(CircleColour(i), UiTheme::kGo);
            if (done < stages) {
                EXPECT_EQ(CircleColour(done), UiTheme::kGold);
            }
        }
        TearDown();
    }
}

TEST_F(HudTest, WideScreensKeepTheSidesForTheHud) {
    engine::Screen::SetSize(2532, 1170);
    Boot(1);
    ASSERT_TRUE(HudSpace::Reported());
    // On a landscape screen the reserved space moves from the top to the left, and the caption's
    // centre must lie within the left 30 percent, below x = 759.6.
    EXPECT_EQ(HudSpace::Reported()->top, 0);
    EXPECT_GT(HudSpace::Reported()->left, 0.1f);
    const engine::Node* caption = engine::ui::FindVisibleUiNode("LevelText");
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(engine::ui::DescribeUiNode(*caption).rect.center().x, 2532 * 0.3f) << "on the left side";
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
