#pragma once
// The seam for remotely tuned values. No provider is connected: every query answers with the
// caller's default (the very same array for the array kinds), so authored values stay in force.
//
//   int lives = hub->RemoteConfigManager()->GetIntConfig("lives", 3);

#include <string_view>
#include <vector>

namespace Zavo::Utility {

class RemoteConfigManager {
public:
    int GetIntConfig(std::string_view key, int defaultValue) const;
    float GetFloatConfig(std::string_view key, float defaultValue) const;
    bool GetBoolConfig(std::string_view key, bool defaultValue) const;
    const std::vector<int>& GetIntArrayConfig(std::string_view key,
                                              const std::vector<int>& defaultValue) const;
    const std::vector<float>& GetFloatArrayConfig(std::string_view key,
                                                  const std::vector<float>& defaultValue) const;
};

}  // namespace Zavo::Utility
