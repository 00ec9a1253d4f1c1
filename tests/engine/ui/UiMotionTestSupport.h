#pragma once
// Fixture for UI motion tests (animator, tweens, particles): a clean frame loop with tweens, one
// loaded scene holding a canvas at 1 pixel per reference unit, and a tiny hand-made atlas.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

// Three sprites on a blank 64 x 64 field; names sorted, as the baker writes them.
inline std::shared_ptr<ui::Atlas> TinyAtlas() {
    auto atlas = std::make_shared<ui::Atlas>();
    atlas->width = atlas->height = 64;
    atlas->spread = 2;
    atlas->padding = 2;
    atlas->pixels.assign(64 * 64, 255);
    atlas->sprites_ = {{"coin", {2, 2, 8, 8}}, {"solid", {14, 2, 8, 8}}, {"star", {26, 2, 16, 8}}};
    return atlas;
}

class UiMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        TweenSystem::Install();
        Random::Seed(20240611);
        // Matches the rebuilds below, should the UI system run in the same program.
        Screen::SetSize(kScreenWidth, kScreenHeight);
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Engine::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Loads a scene whose root carries the canvas; `build` adds the UI below `root`.
    void Load(std::function<void(Node* root)> build) {
        SceneManager::Register("UiMotion", "UiMotion", [this, build = std::move(build)](Scene& s) {
            root = s.CreateNode("Canvas");
            canvas = root->AddComponent<ui::Canvas>();
            canvas->SetAtlas(TinyAtlas());
            build(root);
        });
        SceneManager::LoadScene("UiMotion", LoadSceneMode::Single);
        Frames(1);
    }

    // Whole frames of kFrame real seconds, each followed by the canvas rebuild the UI phase does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::Step(kFrame);
            if (canvas) canvas->Rebuild(kScreenWidth, kScreenHeight);
        }
    }

    Node* root = nullptr;
    ui::Canvas* canvas = nullptr;
};

// Collects every log line while alive.
struct LogLines {
    std::vector<std::string> lines;
    ScopedLogSink sink{[this](LogLevel, std::string_view line) { lines.emplace_back(line); }};
};

}  // namespace engine::test
