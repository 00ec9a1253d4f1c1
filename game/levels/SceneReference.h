#pragma once
// A scene named by its path; converts to the path wherever a scene name or path is expected.

#include <string>
#include <string_view>

namespace Zavo::Utility {

class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string path) : scenePath(std::move(path)) {}

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    operator std::string_view() const { return scenePath; }
    bool operator==(const SceneReference&) const = default;

private:
    std::string scenePath;
};

}  // namespace Zavo::Utility
