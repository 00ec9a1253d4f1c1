/*
 * Gives a test a live scene with a root canvas node and a debugger canvas on a child node, and
 * keeps a copy of the log lines. SetUp resets the engine, loads the scene and steps once before
 * taking the scene pointer, then registers the debug templates before the debugger canvas is
 * added. TearDown resets the engine again, so the scene and debug pointers are not to be used
 * after it.
 */
#pragma once
// A live scene with a UI canvas and a debug canvas on a node under it, and the log lines written
// while a test runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/ZavoDebuggerCanvas.h"

namespace debug_test {

class DebugCanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::Register("Debug", "Debug", {});
        engine::SceneManager::LoadScene("Debug");
        engine::Engine::Step(0);
        scene = engine::SceneManager::GetSceneAt(0);
        engine::Node* root = scene->CreateNode("DebugTestCanvas");
        root->AddComponent<engine::ui::Canvas>();
        Zavo::Utility::Debugger::RegisterDebugTemplates();
        debug = engine::ui::CreateUiNode(root, "Debugger")
                    ->AddComponent<Zavo::Utility::Debugger::ZavoDebuggerCanvas>();
    }
    void TearDown() override { engine::Engine::Reset(); }

    static engine::ui::RectTransform* RectOf(const engine::Component* widget) {
        return widget->node()->GetComponent<engine::ui::RectTransform>();
    }

    engine::Scene* scene = nullptr;
    Zavo::Utility::Debugger::ZavoDebuggerCanvas* debug = nullptr;
    std::vector<std::string> logged;
    // Declared after logged because its callback writes there: members are built in order and
    // destroyed in reverse, so the list outlives the sink. Each line is copied into a string, as a
    // view need not stay valid after the call.
    engine::ScopedLogSink sink{
        [this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); }};
};

}  // namespace debug_test
