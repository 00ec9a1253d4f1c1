#pragma once
// The game developer's overlay: a small panel in the lower left corner of the safe area that
// shows, refreshed four times a second of real time, the frames per second, the frame's CPU time
// (update / render) against the frame budget, the last rendered frame's draw calls and
// instances, the heap allocations per frame (where the build counts them), the time scale, and,
// with Details on, the event bus's listeners and the pool queues' idle instances. F1 shows and
// hides it in a desktop window.
//
//   InstallDebugOverlay(kManagerSceneName, /*shown=*/true);   // joins that scene when it loads
//
// Named UI nodes (a public interface): DebugFps, DebugFrameMs, DebugDrawCalls (texts whose text
// carries the number), DebugFrameBudget, DebugHeap, DebugTimeScale, DebugListeners, DebugPools,
// DebugDetails (a toggle), DebugTitle, DebugPanel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/debug/FrameStats.h"
#include "game/debug/ZavoDebuggerCanvas.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Zavo::Utility::Debugger {

class DebugOverlay : public engine::Component {
public:
    static constexpr double kRefreshSeconds = 0.25;

    engine::Ref<ZavoDebuggerCanvas> canvas;  // on the panel: every row is one of its widgets
    engine::Ref<engine::Node> panel;

    bool shown() const;
    // Showing starts a fresh measuring window and draws at once.
    void SetShown(bool shown);
    bool detailsShown() const { return details; }
    void SetDetailsShown(bool shown);
    // Draws every row from the frames measured since the last refresh.
    void Refresh();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void DrawRows(const FrameStatsWindow& frames);
    void FitPanel();

    bool details = true;
    double sinceRefresh = 0;
    int keyListener = -1;
};

// A new root node of `scene` with the overlay's canvas (drawn over every other) and panel.
DebugOverlay* BuildDebugOverlay(engine::Scene& scene, bool shown);

// From now on, each time the scene named `hostScene` loads, the overlay is built into it (and at
// once if it is loaded already). Measuring frames starts here. Engine::Reset forgets it.
void InstallDebugOverlay(const std::string& hostScene, bool shown);

}  // namespace Zavo::Utility::Debugger
