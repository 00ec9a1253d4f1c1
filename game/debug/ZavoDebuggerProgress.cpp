/*
 * Drives a slider and an optional label as one titled bar. Setup writes the range, value and
 * title, then refits the bar, because the room left for it depends on whether the title node is
 * active. A missing slider or label is skipped.
 */
#include "game/debug/ZavoDebuggerProgress.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kTitleShare = 0.37f;  // of the width, the title and its gap
}

void ZavoDebuggerProgress::Setup(std::string_view objectName, float maxValue, float value,
                                 bool showTitle) {
    SetMaxValue(maxValue);
    SetValue(value);
    if (engine::ui::Text* label = title.Get()) {
        if (showTitle) {
            // Reused, so a bar drawn every frame allocates nothing once its title fits.
            titleLine.assign(objectName);
            titleLine += " :";
            label->SetText(titleLine);
        }
        if (label->node()->activeSelf() != showTitle) label->node()->SetActive(showTitle);
    }
    FitBarToTitle();
}

void ZavoDebuggerProgress::SetValue(float value) {
    if (engine::ui::Slider* s = slider.Get()) s->SetValue(value);
}

void ZavoDebuggerProgress::SetMaxValue(float maxValue) {
    // The slider's minimum is kept, so just the upper end moves.
    if (engine::ui::Slider* s = slider.Get()) s->SetRange(s->minValue(), maxValue);
}

void ZavoDebuggerProgress::FitBarToTitle() {
    engine::ui::Slider* s = slider.Get();
    if (!s) return;
    auto* rt = s->node()->GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const engine::ui::Text* label = title.Get();
    const bool titled = label && label->node()->activeSelf();
    const float left = titled ? kTitleShare : 0;
    // Setup may run every frame, so an unchanged layout is left alone: showing the title moves the
    // left anchor from 0 to 0.37 once, and later calls return here.
    if (rt->anchorMin().x == left) return;
    rt->SetAnchors({left, rt->anchorMin().y}, {1, rt->anchorMax().y});
}
