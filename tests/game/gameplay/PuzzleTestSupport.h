#pragma once
// A small world for puzzle tests: a manager scene with the hub and the gameplay data, the level
// scene of the game built for a level given as JSON text, a recorder of bus events with game-time
// stamps, and helpers that press on the screen through the scripted pointer.
//
//   PuzzleTest: Boot({R"({"LevelStartInfos": [...]})"}); then LoadLevel(); Run(0.5);

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "game/events/EventTypes.h"
#include "game/gameplay/GameplayAssets.h"
#include "game/gameplay/ObjectType.h"

class MovingObject;
class BaseObject;
namespace engine {
class Node;
class HapticsRecorder;
}  // namespace engine

namespace puzzle_test {

constexpr float kFrame = 1.0f / 60.0f;

struct Raised {
    double time;
    EventTypes type;
};

// "RB.G" style rows: R red, B blue, G green, O orange, P purple, T turquoise, Y yellow.
ObjectType Colour(char letter);
char Letter(ObjectType type);
std::string Letters(const std::vector<ObjectType>& colours);

// The shipped GameData, ObjectData and GameFeelData with `levels` (level JSON texts).
std::shared_ptr<GameplayAssets> MakeAssets(const std::vector<std::string>& levelJson);

class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the manager scene with the hub, the pool and a DataManager holding these levels.
    void Boot(const std::vector<std::string>& levelJson);
    // Loads the level scene and initialises the level as level progression does.
    void LoadLevel();
    // A template instance under a test node of the manager scene (after Boot).
    engine::Node* Spawn(const char* templateName);
    void Run(double seconds);
    void Frames(int frames);

    // The shipped jump-into-the-area time (T of the merge area).
    float T() const;

    // Screen points.
    engine::Vec2 ScreenOf(engine::Vec3 world) const;
    engine::Vec2 PillarPoint(int stage, int pillar) const;
    engine::Vec2 MergePoint() const;
    void Press(engine::Vec2 p);
    void Move(engine::Vec2 p);
    void Release();
    // Press, one frame, release, one frame.
    void Tap(engine::Vec2 p);

    std::string Pillars() const;  // current stage, "RR|B|" style
    std::string Merge() const;    // merge row, "RB"
    std::vector<EventTypes> EventsSince(size_t from) const;
    size_t Count(EventTypes type) const;
    std::optional<double> FirstTime(EventTypes type, size_t from = 0) const;

    std::shared_ptr<GameplayAssets> assets;
    std::vector<Raised> raised;
    engine::HapticsRecorder* haptics = nullptr;  // what the game asked the device to play
};

}  // namespace puzzle_test
