#pragma once
// Shared fixture: a clean engine with one loaded scene built by a test-supplied function.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

// Records every hook as "name:hook" into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::string name, std::vector<std::string>* journal) : name_(std::move(name)), journal_(journal) {}
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnParentChanged() override { Note("parent"); }

private:
    void Note(const char* hook) { journal_->push_back(name_ + ":" + hook); }
    std::string name_;
    std::vector<std::string>* journal_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // Registers and loads a scene synchronously; it is live after one frame.
    Scene* LoadScene(const std::string& name, std::function<void(Scene&)> build = {}) {
        SceneManager::Register(name, "Scenes/" + name, std::move(build));
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        Engine::Step(kFrame);
        return SceneManager::GetSceneByName(name);
    }
    // Journal of Recorder hooks; a member so teardown's unload can still write to it.
    std::vector<std::string> j;

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }
};

}  // namespace engine::test
