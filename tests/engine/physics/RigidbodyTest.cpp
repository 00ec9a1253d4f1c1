#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Time::SetFixedDeltaTime(kFixedStep);
        SceneManager::Register("Bodies", "Bodies", {});
        SceneManager::LoadScene("Bodies");
        Engine::Step(kFixedStep);  // the scene goes live; the fixed clock is back at 0
        body = SceneManager::GetSceneAt(0)->CreateNode("Body")->AddComponent<Rigidbody>();
        Engine::Step(kFixedStep / 2);  // the body starts; half a fixed step stays on the clock
    }
    // Binary fractions, so the fixed clock adds up exactly.
    static constexpr float kFixedStep = 0.25f;
    void TearDown() override { Engine::Reset(); }
    Rigidbody* body = nullptr;
};

TEST_F(RigidbodyTest, EachModeChangesTheVelocityByItsOwnRule) {
    struct Case {
        ForceMode mode;
        float mass;
        Vec3 force;
        Vec3 velocityAfterOneStep;  // of 0.5 s
    };
    const Case cases[] = {
        {ForceMode::Force, 2, {4, 0, 0}, {1, 0, 0}},             // 4 / 2 per second, half a second
        {ForceMode::Acceleration, 2, {4, 0, 0}, {2, 0, 0}},      // mass ignored
        {ForceMode::Impulse, 2, {0, 4, 0}, {0, 2, 0}},           // at once, over the mass
        {ForceMode::VelocityChange, 2, {0, 0, -4}, {0, 0, -4}},  // at once, mass ignored
        {ForceMode::Force, 0, {4, 0, 0}, {2, 0, 0}},             // no mass acts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        body->velocity = {};
        body->mass = c.mass;
        body->node()->SetPosition({});
        body->AddForce(c.force, c.mode);
        body->Integrate(0.5f);
        EXPECT_EQ(body->velocity, c.velocityAfterOneStep);
        EXPECT_EQ(body->node()->position(), c.velocityAfterOneStep * 0.5f);
        body->Integrate(0.5f);  // forces act once, then are cleared
        EXPECT_EQ(body->velocity, c.velocityAfterOneStep);
    }
}

TEST_F(RigidbodyTest, DragSlowsTheBodyAndNeverTurnsItAround) {
    body->velocity = {10, 0, 0};
    body->drag = 1;
    body->Integrate(0.5f);
    EXPECT_FLOAT_EQ(body->velocity.x, 5);
    body->drag = 100;
    body->Integrate(0.5f);
    EXPECT_EQ(body->velocity, Vec3{});
}

TEST_F(RigidbodyTest, FixedStepsApplyTheForceOfTheFrameAndMoveTheNode) {
    body->AddForce({0, 50, 0});
    EXPECT_EQ(body->pendingAcceleration(), (Vec3{0, 50, 0}));
    Engine::Step(kFixedStep / 2);  // the clock reaches one fixed step
    EXPECT_FLOAT_EQ(body->velocity.y, 12.5f);
    EXPECT_FLOAT_EQ(body->node()->position().y, 12.5f * kFixedStep);
    EXPECT_EQ(body->pendingAcceleration(), Vec3{});
    Engine::Step(kFixedStep);
    EXPECT_FLOAT_EQ(body->velocity.y, 12.5f);
    EXPECT_FLOAT_EQ(body->node()->position().y, 2 * 12.5f * kFixedStep);
}

}  // namespace
}  // namespace engine
