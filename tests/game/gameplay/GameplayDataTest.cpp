/*
 * Checks the gameplay records and the code that loads and picks among them, with no scene or
 * pointer involved. The level tests put a value under "Level" in an in-memory store, then ask
 * DataManager which level that number selects, covering wrap-around, damaged values and an empty
 * list. The asset tests run the readers over the shipped files and over deliberately broken JSON,
 * judging the outcome by the AssetReport that each load fills. The store and the record of
 * reported values outlive a single test, so tests that depend on them set them up afresh first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameplayAssetReaders.h"
#include "game/gameplay/GameplayAssets.h"
#include "game/services/SavedValues.h"

namespace {

TEST(GameplayData, FreshRecordsCarryTheirDefaults) {
    const PunchData punch;
    EXPECT_EQ(punch.Punch, (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(punch.Time, 0.2f);
    EXPECT_EQ(punch.Vib, 6);
    EXPECT_FLOAT_EQ(punch.Elasticity, 1);
    const MoveData move;
    EXPECT_FALSE(move.Jump);
    EXPECT_EQ(move.JumpPower + move.Time + move.Delay, 0);
    EXPECT_EQ(move.Ease, engine::Ease::Unset);
    EXPECT_FLOAT_EQ(GameFeelData{}.MovingObjectMergeScale, 0.75f);
    const GameData game;
    EXPECT_EQ(game.LoseWaitTime, 5);
    EXPECT_EQ(game.AimRotationSpeed, 10);
    EXPECT_EQ(game.ThrowingMaximumForce, 10);
}

// A stored number below the count is the index itself. From the count on, the result is (stored -
// count + 7) % count: 20 of 20 gives 7, 32 gives 19 and 33 wraps to 0. With fewer than eight
// levels the 7 wraps too, so 5 of 5 gives 7 % 5 = 2.
TEST(GameplayData, LevelChoicePlaysInOrderThenRepeatsFromSeven) {
    struct Case {
        int stored, count, index;
    };
    // The last three rows guard the order of the arithmetic. Adding 7 to 2147483641 first would
    // give 2147483648, one past the largest int, while subtracting the count of 12 first gives
    // 2147483636, whose remainder by 12 is 8.
    const Case cases[] = {{0, 5, 0},
                          {4, 5, 4},
                          {5, 5, 2},
                          {6, 5, 3},
                          {8, 5, 0},
                          {0, 1, 0},
                          {1, 1, 0},
                          {57, 1, 0},
                          {20, 20, 7},
                          {32, 20, 19},
                          {33, 20, 0},
                          // Near the int maximum the sum must not wrap to a negative index.
                          {2147483641, 12, 8},
                          {2147483647, 12, 2},
                          {2147483647, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DataManager::LevelIndexFor(c.stored, c.count), c.index)
            << "stored " << c.stored << " of " << c.count;
}

TEST(GameplayData, GetLevelDataReadsTheStoredLevelOnEveryCall) {
    GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    // The vector gets its full size up front because LevelDatas is handed the address of each
    // element; growing it later could move the elements and leave those addresses dangling.
    std::vector<LevelData> levels(5);
    DataManager data;
    for (LevelData& l : levels) data.LevelDatas.push_back(&l);
    // The new store holds no "Level" yet, and a missing value has to select the first level.
    EXPECT_EQ(data.GetLevelData(), &levels[0]);
    GamePrefs::Store().SetInt("Level", 6);
    // Six is past the five levels, so the index is (6 - 5 + 7) % 5 = 3. The same DataManager
    // answered with level 0 before, which shows that the store is read again on each call.
    EXPECT_EQ(data.GetLevelData(), &levels[3]);
    // A damaged save with a negative number plays the first level instead of reading outside.
    GamePrefs::Store().SetInt("Level", -3);
    EXPECT_EQ(data.GetLevelData(), &levels[0]);
    // With no levels there is nothing to take a remainder by, so the result has to be null and
    // callers must be ready for it.
    data.LevelDatas.clear();
    EXPECT_EQ(data.GetLevelData(), nullptr);
}

TEST(GameplayData, ADamagedStoredLevelPlaysTheFirstLevelSaysSoOnceAndStaysStored) {
    // What has already been reported is remembered beyond one test. Without this reset an earlier
    // report could swallow the line expected below, and the reset at the end does the same service
    // for later tests.
    SavedValues::ResetReportedForTests();
    GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    std::vector<LevelData> levels(12);
    DataManager data;
    for (LevelData& l : levels) data.LevelDatas.push_back(&l);
    std::vector<std::string> lines;
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    // For these values and 12 levels LevelIndexFor alone would answer 8 and 2, yet level 0 is
    // expected here. The judgement that a number is damaged therefore belongs to GetLevelData, and
    // LevelIndexFor stays plain arithmetic.
    for (int stored : {2147483641, 2147483647}) {
        GamePrefs::Store().SetInt("Level", stored);
        for (int launch = 0; launch < 3; ++launch) EXPECT_EQ(data.GetLevelData(), &levels[0]);
        EXPECT_EQ(GamePrefs::Store().GetInt("Level"), stored)
            << "the saved value is not overwritten";
    }
    // Six calls over two damaged values leave one line, and it names the first value. The second
    // value is not reported again, because "Level" was already reported.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'Level'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("2147483641"), std::string::npos) << lines[0];
    SavedValues::ResetReportedForTests();
}

TEST(GameplayData, ColourTableIsRebuiltNotAddedTo) {
    ObjectData table;
    const auto red = engine::Material::Lit(engine::Color::Hex(0xff0000));
    // The third row repeats RedObject with another material. It is popped before the second
    // SetDictionary, which leaves one red and one blue row, so two entries are expected and red
    // must be the very material object of the first row.
    table.ObjectInfos = {
        {ObjectType::RedObject, red},
        {ObjectType::BlueObject, engine::Material::Lit(engine::Color::Hex(0x0000ff))},
        {ObjectType::RedObject, engine::Material::Lit(engine::Color::Hex(0x880000))}};
    table.SetDictionary();
    table.ObjectInfos.pop_back();
    table.SetDictionary();
    EXPECT_EQ(table.ObjectInfosDictionary.size(), 2u);
    ASSERT_NE(table.GetObjectInfo(ObjectType::RedObject), nullptr);
    EXPECT_EQ(table.GetObjectInfo(ObjectType::RedObject)->Material, red);  // the first row
    EXPECT_EQ(table.GetObjectInfo(ObjectType::GreenObject), nullptr);
}

TEST(GameplayData, ShippedAssetsLoadWithoutProblems) {
    // One report collects the problems of all three loads, so its text can explain whichever of
    // them failed. The ASSERT on the results has to come before the pointers are followed.
    engine::AssetReport report;
    auto feel = engine::LoadDataAsset<GameFeelData>(
        engine::ResourceFolder("Gameplay").FileOf("GameFeelData"), ReadGameFeelData, report);
    auto objects = engine::LoadDataAsset<ObjectData>(
        engine::ResourceFolder("Gameplay").FileOf("ObjectData"), ReadObjectData, report);
    auto game = engine::LoadDataAsset<GameData>(
        engine::ResourceFolder("Gameplay").FileOf("GameData"), ReadGameData, report);
    ASSERT_TRUE(feel && objects && game) << report.Text();
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    ASSERT_EQ(objects->ObjectInfos.size(), 7u);
    // Rows are checked by position, so reordering the shipped colour table, or adding a row ahead
    // of index 4, breaks this even when the colours are right.
    EXPECT_EQ(objects->ObjectInfos[4].TargetObjectType, ObjectType::RedObject);
    EXPECT_EQ(objects->ObjectInfos[4].Material->color(), engine::Color::Hex(0xE65769));
    EXPECT_GT(feel->JumpToMergeAreaMoveData.Time, 0);
}

// Each broken asset is refused with one line naming the path and what was wrong.
TEST(GameplayData, BrokenAssetsAreRefusedWithTheirPath) {
    // Six records carry one fault each: an unknown easing name, a zero Time, a missing Delay, a
    // Punch with two numbers, an Elasticity above 1 and a negative Vib. The merge scale and the
    // last record are valid.
    const char* feel = R"({"MovingObjectMergeScale": 0.75,
      "JumpToMergeAreaMoveData": {"Jump": true, "JumpPower": 1, "Time": 0.3, "Delay": 0, "Ease": "Bouncy"},
      "JumpToBaseObjectMoveData": {"Jump": true, "JumpPower": 1, "Time": 0, "Delay": 0, "Ease": "OutQuad"},
      "JumpToMergeAreaPlacementMoveData": {"Jump": true, "JumpPower": 1, "Time": 0.2, "Ease": "OutQuad"},
      "MovingObjectSelectStartPunchData": {"Punch": [0.1, 0.1], "Time": 0.2, "Vib": 6, "Elasticity": 1},
      "BaseObjectTakeObjectPunchData": {"Punch": [0.1, 0.1, 0.1], "Time": 0.2, "Vib": 6, "Elasticity": 1.5},
      "BaseObjectGiveObjectPunchData": {"Punch": [0.1, 0.1, 0.1], "Time": 0.2, "Vib": -1, "Elasticity": 1},
      "MergePlatformPlacementPunchData": {"Punch": [0.1, 0.1, 0.1], "Time": 0.2, "Vib": 6, "Elasticity": 1}})";
    engine::AssetReport report("assets/Gameplay/GameFeelData.json");
    EXPECT_FALSE(
        engine::ReadDataAsset<GameFeelData>(nlohmann::json::parse(feel), ReadGameFeelData, report));
    const std::string text = report.Text();
    for (const char* expected :
         {"$.JumpToMergeAreaMoveData.Ease: expected an easing name such as \"OutQuad\", found "
          "\"Bouncy\"",
          "$.JumpToBaseObjectMoveData.Time: expected a number above 0, found 0",
          "$.JumpToMergeAreaPlacementMoveData.Delay: expected",
          "$.MovingObjectSelectStartPunchData.Punch: expected",
          "$.BaseObjectTakeObjectPunchData.Elasticity: expected a number from 0 to 1, found 1.5",
          "$.BaseObjectGiveObjectPunchData.Vib: expected"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n in:\n" << text;
    // The exact count shows that the reader carries on after the first fault, and that no fault
    // brings a second error along with it.
    EXPECT_EQ(report.ErrorCount(), 6u) << text;

    // Row 1 has two faults, a repeated colour and a hex value of five digits, and both must be
    // reported. Row 2 names None, which is a known word but no ring colour. Colours without a row,
    // such as BlueObject, only cause a warning.
    const char* objects = R"({"ObjectInfos": [
      {"TargetObjectType": "RedObject", "Material": {"Color": "#FF0000"}},
      {"TargetObjectType": "RedObject", "Material": {"Color": "#FF000"}},
      {"TargetObjectType": "None", "Material": {"Color": "#000000"}}]})";
    engine::AssetReport table("assets/Gameplay/ObjectData.json");
    EXPECT_FALSE(
        engine::ReadDataAsset<ObjectData>(nlohmann::json::parse(objects), ReadObjectData, table));
    const std::string tableText = table.Text();
    EXPECT_NE(tableText.find("$.ObjectInfos[1].TargetObjectType: colour listed twice"),
              std::string::npos)
        << tableText;
    EXPECT_NE(tableText.find("$.ObjectInfos[1].Material.Color: expected a colour"),
              std::string::npos)
        << tableText;
    EXPECT_NE(tableText.find("$.ObjectInfos[2].TargetObjectType: expected a ring colour"),
              std::string::npos)
        << tableText;
    EXPECT_NE(tableText.find("warning: no row for BlueObject"), std::string::npos) << tableText;
}

TEST(GameplayData, LevelFilesPlayInNumberOrder) {
    // Sorting as text would put Level10 before Level2, so the number has to be compared. Names
    // without a number after "Level" are dropped, as is "index".
    EXPECT_EQ(GameplayAssets::LevelNamesInOrder(
                  {"Level10", "Level2", "index", "Level1", "LevelX", "Level"}),
              (std::vector<std::string>{"Level1", "Level2", "Level10"}));
}

}  // namespace
