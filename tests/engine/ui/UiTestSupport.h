#pragma once
// Fixture for UI tests: a small hand-made atlas, a live scene with one canvas, and frames stepped
// by hand through the real frame loop (pointer poll, routing, UI phase).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::test {

constexpr float kFrame = 1.0f / 60.0f;

// 64 x 64 texels, all inside; "solid" at (8, 8) 16 x 16, "panel" at (32, 8) 24 x 24 with
// 8-texel borders; 2 texels of padding around each.
inline std::shared_ptr<const Atlas> MakeTestAtlas() {
    auto atlas = std::make_shared<Atlas>();
    atlas->width = atlas->height = 64;
    atlas->spread = 2;
    atlas->padding = 2;
    atlas->pixels.assign(64 * 64, 255);
    Sprite solid;
    solid.name = "solid";
    solid.rect = {8, 8, 16, 16};
    Sprite panel;
    panel.name = "panel";
    panel.rect = {32, 8, 24, 24};
    panel.borderLeft = panel.borderBottom = panel.borderRight = panel.borderTop = 8;
    atlas->sprites_ = {solid, panel};
    atlas->font_.pixelsPerEm = 32;
    atlas->font_.lineHeight = 1.2f;
    atlas->font_.ascender = 0.9f;
    atlas->font_.descender = -0.3f;
    atlas->font_.Index();
    return atlas;  // every texel is inside, but solid is left off: the padding is what's tested
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        PointerInput::AttachToFrameLoop();
        TweenSystem::Install();
        UiSystem::Install();
        PointerInput::Primary().Reset();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        SceneManager::Reset(false);
        Engine::Reset();
        PointerInput::Primary().Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Loads a scene with one canvas (sort order 0, the test atlas) and lets `build` add to it.
    Canvas* LoadCanvas(std::function<void(Node* canvasNode)> build, int sortOrder = 0,
                       const std::string& name = "UiTestScene") {
        Canvas* made = nullptr;
        SceneManager::Register(name, name, [&, build](Scene& scene) {
            Node* root = scene.CreateNode("Canvas");
            made = root->AddComponent<Canvas>();
            made->SetSortOrder(sortOrder);
            made->SetAtlas(atlas);
            build(root);
        });
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        Engine::Step(0);  // loads
        Engine::Step(0);  // laid out
        return made;
    }

    static void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }
    static void Tap(Vec2 at) {
        PointerInput::Primary().Press(at.x, at.y);
        Frames(1);
        PointerInput::Primary().Release();
        Frames(1);
    }

    std::shared_ptr<const Atlas> atlas = MakeTestAtlas();
};

// A fixed-size element anchored at the parent's centre.
inline Node* Box(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    Node* n = CreateUiNode(parent, name);
    n->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return n;
}

}  // namespace engine::ui::test
