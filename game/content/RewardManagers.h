#pragma once
// The manager scene's reward part: the win reward controller and the currency drop manager under
// the hub's node, and the win's coin burst on the HUD canvas, flying from the win card into the
// coin counter and paying as its first coin lands. Build it after the HUD, before the hub starts.
//
//   BuildHud(scene);
//   ...
//   BuildRewardManagers(root, *hub);

namespace engine {
class Node;
}
namespace Zavo::Managers {
class MainManager;
}

inline constexpr int kWinCoinCount = 10;  // one coin for each of the ten payments

void BuildRewardManagers(engine::Node* root, Zavo::Managers::MainManager& hub);
