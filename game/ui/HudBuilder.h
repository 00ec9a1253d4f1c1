#pragma once
// Builds the manager scene's UI: one canvas holding the menu manager, the in-level HUD (level
// caption, stage row, currency counters, settings button), the control hint, the tutorial hand
// and the win info card, laid out inside the safe area on any screen: a top bar on tall screens,
// two side columns on wide ones, leaving the board the middle (reported through HudSpace).
//
//   MenuManager* menus = BuildHud(scene);   // before the hub starts

namespace engine {
class Scene;
}
class MenuManager;

inline constexpr int kHudSortOrder = 10;

MenuManager* BuildHud(engine::Scene& scene);
