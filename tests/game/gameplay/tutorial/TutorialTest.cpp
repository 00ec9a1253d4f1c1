// The tutorial's hand hint and the level's info line, played in the real game: the hint follows
// the player's moves over the pillars of a three-pillar level, and the HUD's InfoText shows the
// level's line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "game/app/MainManager.h"
#include "game/automation/GameLaunch.h"
#include "game/content/LevelScene.h"
#include "game/content/ManagerScene.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/ui/HudSpace.h"
#include "tests/game/automation/HeadlessRun.h"

namespace {

constexpr float kFrame = 1.0f / 60;

float Apart(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Shaped like the first shipped level: an empty pillar on the left, two full ones beside it.
std::string ThreePillars(const std::string& specialTemplate, const std::string& infoText = "") {
    return R"({"InfoText": ")" + infoText + R"(", "LevelStartInfos": [{"SpawnInfos": [
        {"SpawnPosition": [-1.7, 0, 0], "PillorLimit": 3, "ObjectTypes": []},
        {"SpawnPosition": [0, 0, 0], "PillorLimit": 3,
         "ObjectTypes": ["TurquoiseObject", "RedObject", "RedObject"]},
        {"SpawnPosition": [1.7, 0, 0], "PillorLimit": 3,
         "ObjectTypes": ["TurquoiseObject", "TurquoiseObject", "RedObject"]}]}],
      "SpecialTemplate": )" +
           (specialTemplate.empty() ? std::string("null") : '"' + specialTemplate + '"') + "}";
}

enum Pillar { kLeft = 0, kMiddle = 1, kRight = 2 };

class TutorialTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Engine::Quit();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        engine::PointerInput::Primary().Reset();
        HudSpace::Clear();
    }

    // Boots the real game on this level file (or on a shipped level) and waits for the HUD.
    void Boot(const std::string& levelJson, std::optional<int> shippedLevel = std::nullopt) {
        automation::AutomationOptions options;
        options.headless = true;
        if (shippedLevel) {
            options.level = shippedLevel;
        } else {
            options.levelFile = folder.Write("level.json", levelJson);
        }
        ASSERT_TRUE(automation::PrepareGame(options, /*windowed=*/false, content, stderr));
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        for (int i = 0; i < 120 && !engine::SceneManager::FindComponent<engine::Camera>(); ++i)
            engine::Engine::Step(0);
        Run(0.6);  // the HUD's fade-in
    }
    static void Run(double seconds) { engine::HeadlessDriver(kFrame).RunSeconds(seconds); }
    static void Frames(int n) { engine::HeadlessDriver(kFrame).RunFrames(n); }

    static engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static engine::Vec2 PillarPoint(int pillar) {
        const auto centre = BoardQuery::PillarColliderCenter(0, pillar);
        EXPECT_TRUE(centre) << "no pillar " << pillar;
        return centre ? ScreenOf(*centre) : engine::Vec2{};
    }
    // Press, a frame, release (the move), a frame.
    static void Tap(int pillar) {
        const engine::Vec2 p = PillarPoint(pillar);
        engine::PointerInput::Primary().Press(p.x, p.y);
        Frames(1);
        engine::PointerInput::Primary().Release();
        Frames(1);
    }
    // The centre of the shown hint's rectangle; nothing while it is hidden.
    static std::optional<engine::Vec2> HintCentre() {
        const engine::Node* hint = engine::ui::FindVisibleUiNode("TutorialHand");
        if (!hint) return std::nullopt;
        return engine::ui::DescribeUiNode(*hint).rect.center();
    }
    // Which pillar the shown hint is centred on (within a pixel), -1 for none, -2 while hidden.
    static int HintPillar() {
        const auto centre = HintCentre();
        if (!centre) return -2;
        for (int pillar : {kLeft, kMiddle, kRight})
            if (Apart(*centre, PillarPoint(pillar)) < 1) return pillar;
        return -1;
    }

    automation::test::ScratchFolder folder{"ringmerge-tutorial"};
    GameContent content;
};

TEST_F(TutorialTest, TheHintStartsCentredOnTheFirstPoint) {
    Boot(ThreePillars("Tutorial0"));
    const auto centre = HintCentre();
    ASSERT_TRUE(centre) << "TutorialHand is not shown";
    EXPECT_LT(Apart(*centre, PillarPoint(kRight)), 1) << centre->x << " " << centre->y;
}

// Each row: the template, then the pillar tapped for each move and where the hint is half a
// second later (-2: hidden).
struct Guide {
    const char* tutorial;
    std::vector<std::pair<int, int>> movesAndHints;
};

TEST_F(TutorialTest, EachMoveHidesTheHintAndTheNextPointFollowsHalfASecondLater) {
    const Guide guides[] = {
        // thirdClick set: three points, hidden after the third move and after every later one.
        {"Tutorial0", {{kRight, kRight}, {kRight, kMiddle}, {kMiddle, -2}, {kMiddle, -2}}},
        // thirdClick clear: two points.
        {"Tutorial0Drag", {{kMiddle, kLeft}, {kRight, -2}, {kMiddle, -2}}},
    };
    for (const Guide& guide : guides) {
        SCOPED_TRACE(guide.tutorial);
        Boot(ThreePillars(guide.tutorial));
        int move = 0;
        for (auto [pillar, hint] : guide.movesAndHints) {
            SCOPED_TRACE("move " + std::to_string(++move));
            Tap(pillar);
            EXPECT_EQ(HintPillar(), -2) << "hidden by the move";
            Run(0.5 - 3 * kFrame);  // the move was a frame ago
            EXPECT_EQ(HintPillar(), -2) << "still hidden before half a second has passed";
            Run(3 * kFrame);
            EXPECT_EQ(HintPillar(), hint) << "half a second after the move";
            Run(0.5);
            EXPECT_EQ(HintPillar(), hint) << "and it stays";
        }
        TearDown();
    }
}

TEST_F(TutorialTest, AMoveWithinHalfASecondCancelsThePendingPoint) {
    Boot(ThreePillars("Tutorial0"));
    Tap(kRight);
    const double first = engine::Time::time();
    Run(0.3 - 2 * kFrame);  // the second move's release lands 0.3 s after the first
    Tap(kMiddle);
    const double second = engine::Time::time();
    EXPECT_NEAR(second - first, 0.3, 1e-3);
    std::optional<double> shownAt;
    while (!shownAt && engine::Time::time() < first + 1.5) {
        Frames(1);
        if (HintCentre()) shownAt = engine::Time::time();
        ASSERT_NE(HintPillar(), kRight) << "the second point never shows";
    }
    ASSERT_TRUE(shownAt);
    EXPECT_NEAR(*shownAt - first, 0.8, kFrame + 1e-3);
    EXPECT_EQ(HintPillar(), kMiddle) << "the third point";
}

TEST_F(TutorialTest, ATapIntoTheMergeAreaIsAMoveAndAPressOnAnEmptyPillarIsNot) {
    Boot(ThreePillars("Tutorial0Drag"));
    Tap(kLeft);  // nothing to lift
    Run(1);
    EXPECT_EQ(HintPillar(), kMiddle) << "still the first point";
    Tap(kMiddle);  // its red top has no red pillar with room: it jumps into the merge area
    Run(1);
    EXPECT_EQ(BoardQuery::State().merge.size(), 1u);
    EXPECT_EQ(HintPillar(), kLeft) << "on to the second point";
}

TEST_F(TutorialTest, ALevelWithoutATutorialLeavesTheHintAsThePreviousLevelLeftIt) {
    std::optional<LevelData> plain;
    {
        engine::AssetReport report("plain level");
        plain = LevelDataLoader::Read(nlohmann::json::parse(ThreePillars("")), report);
        ASSERT_TRUE(plain) << report.Text();
    }
    // Moves made in the tutorial level, and whether the hint is up when the next level plays.
    const std::pair<int, bool> cases[] = {{0, true}, {1, true}, {2, false}};
    for (auto [moves, shown] : cases) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        Boot(ThreePillars("Tutorial0Drag"));
        for (int m = 0; m < moves; ++m) {
            Tap(m == 0 ? kMiddle : kRight);
            Run(1);
        }
        const std::optional<engine::Vec2> before = HintCentre();
        ASSERT_EQ(before.has_value(), shown);

        const LevelData* next = &*plain;
        engine::SceneManager::Register("PlainLevel", "Scenes/PlainLevel", [next](engine::Scene& s) {
            BuildLevelSceneFor(s, "PlainLevel", *next);
        });
        content.levelCatalogue->playFirst = Zavo::Utility::SceneReference("Scenes/PlainLevel");
        // The end of a level as level progression plays it: the bus drops the level's callbacks,
        // then the loader scene swaps the level scene for the next one.
        Zavo::Managers::MainManager::Instance()->EventManager()->InvokeEvent(
            ::EventTypes::LevelFinish);
        Run(2.5);
        GameClassesReferences* refs = GameClassesReferences::Instance.Get();
        ASSERT_TRUE(refs && refs->LevelData == &*plain) << "the next level is playing";
        const std::optional<engine::Vec2> after = HintCentre();
        ASSERT_EQ(after.has_value(), shown);
        if (shown) {
            EXPECT_LT(Apart(*after, *before), 0.01f) << "where it was";
        }
        Tap(kMiddle);
        Run(1);
        EXPECT_EQ(HintCentre().has_value(), shown) << "no tutorial follows the moves";
        TearDown();
    }
}

TEST_F(TutorialTest, TheInfoLineShowsTheLevelsTextAndHidesWithoutOne) {
    for (const char* text : {"Tap a stack to move its top ring", ""}) {
        SCOPED_TRACE(text);
        Boot(ThreePillars("", text));
        const engine::Node* line = engine::ui::FindVisibleUiNode("InfoText");
        if (*text) {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->GetComponent<engine::ui::Text>()->text(), text);
        } else {
            EXPECT_EQ(line, nullptr);
        }
        TearDown();
    }
}

// The shipped first level as `ringmerge --headless --level 1` plays it: the state lines' "ui"
// array shows the hand over the right pillar, then again over it, then over the middle one,
// and no hand after the third guided tap.
TEST_F(TutorialTest, TheFirstShippedLevelGuidesThreeTaps) {
    automation::AutomationOptions options;
    options.headless = true;
    options.level = 1;
    const automation::test::HeadlessRun run =
        automation::test::RunHeadless(options,
                                      "wait 0.6\nstate\ntap @s0.p2\nwait 0.6\nstate\ntap "
                                      "@s0.p2\nwait 0.6\nstate\ntap @s0.p1\nwait "
                                      "0.6\nstate\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::optional<engine::Vec2>> hands;
    std::vector<std::string> infoTexts;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const nlohmann::json state = nlohmann::json::parse(line);
        std::optional<engine::Vec2> hand;
        std::string info;
        for (const nlohmann::json& node : state.at("ui")) {
            if (node.at("name") == "TutorialHand") {
                const auto& r = node.at("rect");
                hand = engine::Vec2{r[0].get<float>() + r[2].get<float>() / 2,
                                    r[1].get<float>() + r[3].get<float>() / 2};
            }
            if (node.at("name") == "InfoText") info = node.at("text");
        }
        hands.push_back(hand);
        infoTexts.push_back(info);
    }
    ASSERT_EQ(hands.size(), 4u) << run.out;
    EXPECT_EQ(infoTexts[0], "Tap a stack to move its top ring");

    Boot("", /*shippedLevel=*/1);  // the same screen and camera, for the pillars' screen points
    const engine::Vec2 expected[] = {PillarPoint(kRight), PillarPoint(kRight),
                                     PillarPoint(kMiddle)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("state " + std::to_string(i));
        ASSERT_TRUE(hands[i]) << "TutorialHand is not in the ui array";
        EXPECT_LT(Apart(*hands[i], expected[i]), 1)
            << hands[i]->x << " " << hands[i]->y << " vs " << expected[i].x << " " << expected[i].y;
    }
    EXPECT_FALSE(hands[3]) << "hidden after the third guided tap";
}

}  // namespace
