#pragma once
// Builds the fail card, the win card and the loading screen over the HUD, and hands them to the
// menu manager. Each panel covers the whole screen (a dimmed backdrop, or the loading screen's
// own background); its card and buttons stay inside the safe area and shrink to fit short
// landscape screens. Called after the HUD's safe frame is built, so the panels draw over it; the
// loading screen comes last and covers everything.
//
//   EndOfLevelPanels panels = BuildEndOfLevelPanels(canvasNode, menus);
//
// Node names scripts and tests use: FailPanel with RestartButton, WinPanel with NextButton,
// LoadingPanel with LoadingProgress (the bar) and LoadingBackground (the picture).

namespace engine {
class Node;
}
class MenuManager;
namespace Zavo::Managers::Menu {
class FailPanel;
class WinPanel;
class LoadingPanel;
}  // namespace Zavo::Managers::Menu

struct EndOfLevelPanels {
    Zavo::Managers::Menu::FailPanel* fail = nullptr;
    Zavo::Managers::Menu::WinPanel* win = nullptr;
    Zavo::Managers::Menu::LoadingPanel* loading = nullptr;
};

// The background pictures the loading screen picks from.
inline constexpr const char* kLoadingBackgrounds[] = {"bg_rings", "bg_stacks", "bg_ripples"};

EndOfLevelPanels BuildEndOfLevelPanels(engine::Node* canvasNode, MenuManager* menus);
