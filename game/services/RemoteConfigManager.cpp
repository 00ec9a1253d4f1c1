/*
 * Answers each query with the default passed in and ignores the key, so callers need no special
 * case for a missing value.
 */
#include "game/services/RemoteConfigManager.h"

namespace Zavo::Utility {

int RemoteConfigManager::GetIntConfig(std::string_view, int defaultValue) const {
    return defaultValue;
}
float RemoteConfigManager::GetFloatConfig(std::string_view, float defaultValue) const {
    return defaultValue;
}
bool RemoteConfigManager::GetBoolConfig(std::string_view, bool defaultValue) const {
    return defaultValue;
}
// The result refers to the caller's own array, which must therefore outlive every use of it.
const std::vector<int>& RemoteConfigManager::GetIntArrayConfig(
    std::string_view, const std::vector<int>& defaultValue) const {
    return defaultValue;
}
const std::vector<float>& RemoteConfigManager::GetFloatArrayConfig(
    std::string_view, const std::vector<float>& defaultValue) const {
    return defaultValue;
}

}  // namespace Zavo::Utility
