/*
 * Works out one uniform scale again at every late update, so a rotation or an inset change needs
 * no event.
 */
#include "game/ui/FitToScreen.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

void FitToScreen::Fit() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // The negated comparisons turn away NaN sizes as well as zero and negative ones.
    if (w <= 0 || h <= 0 || !(size.x > 0) || !(size.y > 0)) return;
    const engine::ui::SafeAreaInsets insets = engine::ui::SafeArea::insets();
    const float pixels = engine::ui::CanvasScaleFactor(static_cast<float>(w), static_cast<float>(h),
                                                       1080, 1920, 0.5f);
    const float width = (static_cast<float>(w) - insets.left - insets.right) / pixels;
    const float height = (static_cast<float>(h) - insets.top - insets.bottom) / pixels;
    // The tighter axis decides: 900 x 1040 on a 1920 x 1080 screen without insets gives min(2.05,
    // 0.997), so 0.997.
    const float s =
        std::clamp(std::min(width * margin / size.x, height * margin / size.y), 0.1f, 1.0f);
    if (node()->localScale().x != s || node()->localScale().y != s)
        node()->SetLocalScale({s, s, 1});
}
