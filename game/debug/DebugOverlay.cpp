/*
 * Shows a panel of performance and game readings on top of the game, toggled with F1.
 * BuildDebugOverlay makes the nodes; after that OnUpdate counts the time since the last draw, and
 * Refresh takes a window of frame statistics and passes it to DrawRows, which lays out the rows
 * from the top down and then fits the panel's height to them. Widgets are found again by name from
 * one draw to the next. The component sits on the canvas root and not on the panel, so it still
 * hears the key while the panel is hidden.
 */
#include "game/debug/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyEvents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/debug/GameReadings.h"

namespace Zavo::Utility::Debugger {

namespace {

using engine::Color;

// Over every canvas of the game.
constexpr int kSortOrder = 1000;

// Canvas units (1080 x 1920 reference): small, but one line still reads on a phone.
constexpr float kPanelWidth = 620;
constexpr float kMargin = 24;
constexpr float kPad = 18;
constexpr float kLine = 34;
constexpr float kTextSize = 25;
constexpr float kTitleSize = 22;
constexpr float kBarHeight = 16;
constexpr float kWidth = kPanelWidth - 2 * kPad;

constexpr Color kPanelColor = Color::Hex(0x1B2146, 0.84f);
constexpr Color kText = Color::Hex(0xF4F5FB);
constexpr Color kDim = Color::Hex(0xAEB5D6);
constexpr Color kTitle = Color::Hex(0xFFC02E);
constexpr Color kGood = Color::Hex(0x6EE7A0);
constexpr Color kWarn = Color::Hex(0xFFD166);
constexpr Color kBad = Color::Hex(0xFF7A96);

// The key that hides it, where a keyboard reaches the game (the page keeps F1 for itself).
#ifdef __EMSCRIPTEN__
constexpr const char* kTitleText = "DEBUG";
#else
constexpr const char* kTitleText = "DEBUG  \xE2\x80\x93  F1";
#endif

// Both limits are inclusive. With a target of 60, the frame rate is good from 57 and fair from 30,
// while CPU time, where less is better, is good up to 8.33 ms and fair up to 16.67 ms.
Color Judge(double value, double good, double fair, bool higherIsBetter) {
    if (higherIsBetter) return value >= good ? kGood : value >= fair ? kWarn : kBad;
    return value <= good ? kGood : value <= fair ? kWarn : kBad;
}

// Falls back to 60 when no positive target is set, which also keeps the frame budget, 1000 /
// TargetFps(), from dividing by zero.
double TargetFps() {
    const int target = engine::Time::targetFrameRate();
    return target > 0 ? target : 60;
}

}  // namespace

// Asks for the panel's own switch, the one SetShown sets, and counts a panel that is gone as
// hidden.
bool DebugOverlay::shown() const {
    const engine::Node* p = panel.Get();
    return p && p->activeSelf();
}

void DebugOverlay::SetShown(bool show) {
    engine::Node* p = panel.Get();
    // A repeated show stops here, so it does not throw away the frames measured so far.
    if (!p || p->activeSelf() == show) return;
    p->SetActive(show);
    if (show) {
        FrameStats::Take();  // what was measured while hidden is stale
        // Draws at once, so the panel does not open with the text of its last showing.
        Refresh();
    }
}

void DebugOverlay::SetDetailsShown(bool show) {
    if (details == show) return;
    details = show;
    // While the panel is hidden only the flag changes; the next SetShown(true) draws with it.
    if (shown()) Refresh();
}

void DebugOverlay::OnEnabled() {
    // The listener holds a Ref and not a bare pointer, so a key press after this component is gone
    // finds null.
    engine::Ref<DebugOverlay> self(this);
    keyListener = engine::KeyEvents::AddPressListener([self](engine::Key key) {
        if (DebugOverlay* overlay = self.Get(); overlay && key == engine::Key::F1)
            overlay->SetShown(!overlay->shown());
    });
}

void DebugOverlay::OnDisabled() {
    engine::KeyEvents::RemoveListener(keyListener);
    // Marks that no listener is held.
    keyListener = -1;
}

void DebugOverlay::OnUpdate() {
    if (!shown()) return;
    // Unscaled time keeps the readings moving while the game is paused or slowed.
    sinceRefresh += engine::Time::unscaledDeltaTime();
    if (sinceRefresh >= kRefreshSeconds) Refresh();
}

void DebugOverlay::Refresh() {
    // Reset here and not in OnUpdate, so a refresh caused by SetShown or SetDetailsShown also
    // starts a full new interval.
    sinceRefresh = 0;
    DrawRows(FrameStats::Take());
}

void DebugOverlay::DrawRows(const FrameStatsWindow& frames) {
    ZavoDebuggerCanvas* debug = canvas.Get();
    if (!debug) return;
    // One buffer serves all the rows, so each text has to be drawn before the next one is
    // formatted.
    char line[320];
    // Counts downwards from the panel's top as a positive number and is negated for the canvas,
    // whose y axis points up.
    float y = kPad;
    // One line of text; `half` 1 or 2 puts it in that half of the row and leaves the row open.
    auto row = [&](const char* name, Color color, float height = kLine, int half = 0) {
        const float x = half == 2 ? kPad + kWidth * 0.5f : kPad;
        const float width = half ? kWidth * 0.5f : kWidth;
        debug->DrawText(name, {x, -y, width, height}, Anchors::TopLeft, line, color, kTextSize,
                        FontStyle::Normal);
        // The left half leaves y alone, so that the right half lands beside it. With kWidth at 584
        // the halves are 292 wide and start at x 18 and 310.
        if (half != 1) y += height;
    };

    debug->DrawText("DebugTitle", {kPad, -y, kWidth, kLine}, Anchors::TopLeft, kTitleText, kTitle,
                    kTitleSize, FontStyle::Bold);
    // Has to be asked before DrawToggle makes the toggle: the listener below must be added once,
    // and not again on each refresh.
    const bool firstDraw = !debug->FindToggle("DebugDetails");
    debug->DrawToggle("DebugDetails", {-kPad, -kPad - 2, 170, 34}, Anchors::TopRight, details,
                      "Details");
    if (firstDraw) {
        if (engine::ui::Toggle* toggle = debug->FindToggle("DebugDetails")) {
            engine::Ref<DebugOverlay> self(this);
            toggle->AddListener([self](bool on) {
                if (DebugOverlay* overlay = self.Get()) overlay->SetDetailsShown(on);
            });
            if (auto* label = toggle->node()->GetComponentInChildren<engine::ui::Text>(true)) {
                label->SetColor(kDim);
                label->SetFontSize(kTitleSize);
            }
        }
    }
    y += kLine + 4;

    const double fps = frames.framesPerSecond();
    std::snprintf(line, sizeof line, "FPS  %.1f", fps);
    // An empty window has no rate to judge, so the row keeps the plain text colour.
    row("DebugFps",
        frames.frames ? Judge(fps, TargetFps() * 0.95, TargetFps() * 0.5, true) : kText);

    const double budget = 1000.0 / TargetFps();
    const double cpu = frames.updateMs() + frames.renderMs();
    std::snprintf(line, sizeof line, "CPU  %.2f ms   update %.2f  /  render %.2f", cpu,
                  frames.updateMs(), frames.renderMs());
    const Color cpuColor = Judge(cpu, budget * 0.5, budget, false);
    row("DebugFrameMs", cpuColor);
    // The bar's maximum is the budget of one frame, 16.67 ms at a target of 60.
    debug->DrawProgress("DebugFrameBudget", {kPad, -y, kWidth, kBarHeight}, Anchors::TopLeft,
                        static_cast<float>(cpu), static_cast<float>(budget), false);
    if (ZavoDebuggerProgress* bar = debug->FindProgress("DebugFrameBudget"))
        if (engine::ui::Image* fill = DebugWidgetFactory::ProgressFill(*bar))
            fill->SetColor(cpuColor);
    y += kBarHeight + 10;

    if (engine::RenderSystem::installed()) {
        const engine::Renderer* renderer = engine::RenderDevice::renderer();
        // Without a renderer the row shows default statistics.
        const engine::RenderStats stats = renderer ? renderer->stats() : engine::RenderStats{};
        std::snprintf(line, sizeof line, "Draw calls  %d   instances %d", stats.drawCalls,
                      stats.instances);
    } else {
        std::snprintf(line, sizeof line, "Draw calls  0   headless: not drawn");
    }
    row("DebugDrawCalls", kText);

    if (FrameStats::countsAllocations())
        std::snprintf(line, sizeof line, "Heap allocations  %llu / frame   peak %llu",
                      static_cast<unsigned long long>(frames.last.allocations),
                      static_cast<unsigned long long>(frames.peakAllocations));
    else
        std::snprintf(line, sizeof line, "Heap allocations  not counted in this build");
    row("DebugHeap", frames.last.allocations == 0 ? kText : kWarn);

    std::snprintf(line, sizeof line, "Time scale  %.2f", engine::Time::timeScale());
    // With details on, this takes the left half and the listener count completes the row.
    row("DebugTimeScale", engine::Time::timeScale() == 1 ? kText : kWarn, kLine, details ? 1 : 0);

    if (details) {
        if (const std::optional<size_t> listeners = GameReadings::BusListenerCount())
            std::snprintf(line, sizeof line, "Bus listeners  %zu", *listeners);
        else
            std::snprintf(line, sizeof line, "Bus listeners  none");
        row("DebugListeners", kDim, kLine, 2);

        // The returned length is where the pool sizes continue on the same line, and the space
        // left shrinks by as much.
        const int used = std::snprintf(line, sizeof line, "Pools idle  ");
        if (const auto* pool = GameReadings::LoadedPool())
            GameReadings::WritePoolSizes(*pool, line + used, sizeof line - used);
        else
            std::snprintf(line + used, sizeof line - used, "none in this scene");
        // Wrapped over as many lines as the pools need; the panel ends below the last one.
        const float poolsTop = y;
        // Three lines are only a provisional height; y is set again below once the wrapped text
        // can be measured.
        row("DebugPools", kDim, kLine * 3);
        if (engine::ui::Text* pools = debug->FindText("DebugPools")) {
            pools->SetWrap(true);
            pools->SetAlignment(engine::ui::TextAlignment::UpperLeft);
            // For example, with poolsTop at 252 and a preferred height of 70, y becomes 328.
            y = poolsTop + std::max(kLine, pools->preferredHeight(kWidth) + 6);
        }
    } else {
        // Widgets stay from one draw to the next, so rows that belong to the details must be
        // removed when these are switched off.
        if (debug->FindText("DebugListeners")) debug->RemoveText("DebugListeners");
        if (debug->FindText("DebugPools")) debug->RemoveText("DebugPools");
    }

    // Without details the rows end at y 252, which makes the panel 270 high.
    if (auto* rt = panel ? panel->GetComponent<engine::ui::RectTransform>() : nullptr)
        rt->SetSizeDelta({kPanelWidth, y + kPad});
}

DebugOverlay* BuildDebugOverlay(engine::Scene& scene, bool show) {
    engine::Node* root = scene.CreateNode("DebugCanvas");
    root->AddComponent<engine::ui::Canvas>()->SetSortOrder(kSortOrder);
    engine::Node* safe = engine::ui::CreateUiNode(root, "DebugSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();

    // Lower left, over the empty strip below the merge tray, clear of the HUD along the top.
    engine::Node* panel = engine::ui::CreateUiNode(safe, "DebugPanel");
    // The height of 300 is a starting value that the first draw replaces.
    panel->GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {0, 0}, {kMargin, kMargin},
                                                            {kPanelWidth, 300});
    auto* back = panel->AddComponent<engine::ui::Image>("panel");
    back->SetType(engine::ui::ImageType::Sliced);
    back->SetBorderScale(0.45f);
    back->SetColor(kPanelColor);
    back->SetRaycastTarget(false);  // presses pass to the board, except on the Details toggle

    RegisterDebugTemplates();
    auto* debug = panel->AddComponent<ZavoDebuggerCanvas>();
    auto* overlay = root->AddComponent<DebugOverlay>();
    overlay->canvas = debug;
    overlay->panel = panel;
    // Starting inactive makes SetShown(true) see a change and do the first draw. The canvas and
    // panel must be assigned before that, since the draw goes through both.
    panel->SetActive(false);
    overlay->SetShown(show);
    return overlay;
}

void InstallDebugOverlay(const std::string& hostScene, bool show) {
    FrameStats::Install();
    // Covers a host scene that is already loaded; the listener below handles later loads.
    if (engine::Scene* loaded = engine::SceneManager::GetSceneByName(hostScene))
        BuildDebugOverlay(*loaded, show);
    // The name is captured by value because the listener outlives this call. It stays registered,
    // so a host scene that is loaded again gets a new overlay.
    engine::SceneManager::AddSceneLoadedListener(
        [hostScene, show](engine::Scene* scene, engine::LoadSceneMode) {
            if (scene && scene->name() == hostScene) BuildDebugOverlay(*scene, show);
        });
}

}  // namespace Zavo::Utility::Debugger
