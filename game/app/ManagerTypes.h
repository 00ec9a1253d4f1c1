#pragma once
// Forward declarations of the managers the hub refers to, in the namespaces the game uses.

class EditorGameSettings;
class ShopManager;
class UtilityManager;
class AssetManager;
class CurrencyManager;
class CurrencyDropManager;
class DataManager;
class MenuManager;
class SceneLoadCheck;
class WinRewardedController;

namespace Zavo::Managers {
class GameManager;
class InputManager;
class SDKManager;
class SettingsManager;
class AudioManager;
namespace Events {
class EventManager;
}
namespace Pool {
class PoolingManager;
}
}  // namespace Zavo::Managers

namespace Zavo::Utility {
class RemoteConfigManager;
}
