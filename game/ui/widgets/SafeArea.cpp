/*
 * Turns the safe rectangle from screen pixels into anchor fractions, its corner giving the minimum
 * anchor and corner plus size the maximum.
 */
#include "game/ui/widgets/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

void SafeArea::OnStarted() {
    rectTransform = node()->GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* rect = rectTransform.Get();
    // Leaves before any fitting, so the fitted anchors keep their initial values.
    if (!rect) {
        engine::Log::Error("SafeArea '" + node()->name() + "': its node has no RectTransform");
        return;
    }
    const int width = engine::Screen::width(), height = engine::Screen::height();
    safeArea = engine::ui::SafeArea::ScreenRect(width, height);
    minAnchor = {safeArea.x, safeArea.y};
    maxAnchor = {safeArea.x + safeArea.width, safeArea.y + safeArea.height};
    // Screen sizes are at least one pixel.
    minAnchor.x /= static_cast<float>(width);
    // On a screen 1000 pixels wide, a safe area from x 50 and 900 wide gives 0.05 and 0.95.
    maxAnchor.x /= static_cast<float>(width);
    minAnchor.y /= static_cast<float>(height);
    maxAnchor.y /= static_cast<float>(height);
    rect->SetAnchorMin(minAnchor);
    rect->SetAnchorMax(maxAnchor);
}
