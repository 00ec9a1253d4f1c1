/*
 * Pins down which camera Camera::main() returns and that asking for it repeatedly costs no heap
 * allocations. The fixture starts from a reset engine with one empty scene, and the tests fill it
 * through AddCamera, whose creation order decides which tagged camera comes first.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeapAllocations.h"

namespace engine {
namespace {

class CameraMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("Cameras", "Cameras", {});
        SceneManager::LoadScene("Cameras");
        // A zero-length frame brings the scene alive before GetSceneAt(0) fetches it.
        Engine::Step(0);
        scene = SceneManager::GetSceneAt(0);
    }
    void TearDown() override { Engine::Reset(); }

    Camera* AddCamera(const char* tag) {
        Node* n = scene->CreateNode(tag);
        n->SetTag(tag);
        return n->AddComponent<Camera>();
    }

    Scene* scene = nullptr;
};

TEST_F(CameraMainTest, IsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    AddCamera("Untagged");
    Camera* second = AddCamera("MainCamera");
    Camera* third = AddCamera("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // A camera on an inactive node no longer counts, so the lookup moves on.
    second->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), third);
}

TEST_F(CameraMainTest, AskingEveryFrameAllocatesNothing) {
    if (!HeapAllocations::Available()) GTEST_SKIP() << "this build does not count allocations";
    // Eight cameras that don't match come first, so the lookup has to pass over them.
    for (int i = 0; i < 8; ++i) AddCamera("Untagged");
    Camera* main = AddCamera("MainCamera");
    ASSERT_EQ(Camera::main(), main);  // the first call may size its scratch list
    const uint64_t before = HeapAllocations::Count();
    for (int frame = 0; frame < 100; ++frame) ASSERT_EQ(Camera::main(), main);
    EXPECT_EQ(HeapAllocations::Count() - before, 0u);
}

}  // namespace
}  // namespace engine
