/*
 * Checks a particle burst from start to end: its size, flight direction, speed scaling and expiry,
 * and the pooled mode that switches its own node off. Each test gets a reset engine, one loaded
 * scene and a single node for the effect. One test starts the burst by hand and advances it with
 * Simulate, while the other lets whole engine steps do both.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("Particles", "Particles", {});
        SceneManager::LoadScene("Particles");
        Engine::Step(1 / 60.0f);
        node = SceneManager::GetSceneAt(0)->CreateNode("Explosion");
    }
    void TearDown() override { Engine::Reset(); }
    Node* node = nullptr;
};

TEST_F(ParticleSystemTest, BurstStaysWithinCapacityFliesAlongLocalForwardAndDiesOut) {
    node->SetEulerAngles({-90, 0, 0});  // local +Z turned to world up
    node->SetLocalScale({0.4f, 0.4f, 0.4f});
    auto* fx = node->AddComponent<ParticleSystem>();
    fx->playOnEnable = false;
    fx->maxParticles = 20;
    fx->burstCount = 50;
    fx->spreadAngle = 30;
    fx->gravity = 0;
    fx->SetSeed(3);
    Engine::Step(1 / 60.0f);
    fx->Play();
    ASSERT_EQ(fx->particles().size(), 20u);
    for (const auto& p : fx->particles()) {
        Vec3 dir = p.velocity.Normalized();
        // Forward now points along world +Y, so dir.y is the cosine of the angle from the axis.
        // The limit of 31 degrees leaves one degree for rounding beyond the 30-degree spread.
        EXPECT_GT(dir.y, std::cos(31 * kDegToRad));
        EXPECT_LE(p.velocity.Length(), fx->speedMax * 0.4f + 1e-4f);  // scaled with the node
    }
    fx->Simulate(fx->lifetimeMax * 0.5f);
    EXPECT_TRUE(fx->isPlaying());
    // Together with the first half this makes 1.1 times the longest lifetime, so no particle can
    // remain.
    fx->Simulate(fx->lifetimeMax * 0.6f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(node->activeSelf());  // not asked to deactivate
}

TEST_F(ParticleSystemTest, PooledEffectPlaysWhenEnabledAndDeactivatesWhenFinished) {
    auto* fx = node->AddComponent<ParticleSystem>();
    fx->deactivateWhenFinished = true;
    EXPECT_FALSE(fx->isPlaying());  // placement may still change before the first update
    Engine::Step(1 / 60.0f);
    EXPECT_TRUE(fx->isPlaying());
    // The bound of 120 steps, two simulated seconds, makes an effect that never ends fail the
    // checks below instead of hanging the run.
    for (int i = 0; i < 120 && node->activeSelf(); ++i) Engine::Step(1 / 60.0f);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_FALSE(fx->isPlaying());
    node->SetActive(true);  // taken from the pool again: a fresh burst
    Engine::Step(1 / 60.0f);
    EXPECT_EQ(fx->particles().size(), static_cast<size_t>(fx->burstCount));
}

}  // namespace
}  // namespace engine
