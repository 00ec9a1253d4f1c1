/*
 * Keeps named texts, toggles and progress bars under this component's node and redraws them by
 * name. A Draw call looks the name up in the list for its kind, creates and places the widget if
 * it is not there, and then pushes the current content into it. Each kind has its own list, so a
 * text and a toggle may share a name. Position and anchor are applied at creation only. Lookups
 * pass over references whose widget is gone, so a widget destroyed elsewhere is made afresh by its
 * next Draw.
 */
#include "game/debug/ZavoDebuggerCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Zavo::Utility::Debugger {

namespace {

// Compares against the node's current name, not a stored key. Renaming a widget's node elsewhere
// hides it from its old name, and the next Draw would create a second widget.
template <class T>
T* FindByName(const std::vector<engine::Ref<T>>& list, std::string_view name) {
    for (const engine::Ref<T>& entry : list)
        if (T* widget = entry.Get(); widget && widget->node()->name() == name) return widget;
    return nullptr;
}

// Takes the first widget of that name out of the list and destroys its node; false if none.
template <class T>
bool RemoveByName(std::vector<engine::Ref<T>>& list, std::string_view name) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        T* widget = it->Get();
        if (!widget || widget->node()->name() != name) continue;
        engine::Node* node = widget->node();
        // The entry leaves the list before its node is destroyed, so a later Draw of the same name
        // cannot pick up the old widget. Erasing invalidates the iterator, which is why the loop
        // returns right after.
        list.erase(it);
        engine::Destroy(node);
        return true;
    }
    return false;
}

void LogMissing(std::string_view name, const char* what) {
    std::string line = "'";
    line += name;
    line += "' ";
    line += what;
    line += " not founded!";
    engine::Log::Info(line);
}

}  // namespace

// Toggles created from now on use these sprites; existing ones keep theirs. Progress bars come
// from the template and do not read them.
void ZavoDebuggerCanvas::SetupResources(std::string background, std::string standard,
                                        std::string checkmark, std::string knob) {
    UIresources.background = std::move(background);
    UIresources.standard = std::move(standard);
    UIresources.checkmark = std::move(checkmark);
    UIresources.knob = std::move(knob);
}

void ZavoDebuggerCanvas::SetRectTransformAnchor(engine::ui::RectTransform* rectTransform,
                                                Anchors anchor) {
    const Anchor a = GetAnchor(anchor);
    rectTransform->SetAnchors(a.min, a.max);
    rectTransform->SetPivot(a.pivot);
}

// Gives a new widget the name that later lookups depend on, then its place. The rectangle's x and
// y are an offset from the anchor, not a corner on the screen.
void ZavoDebuggerCanvas::Place(engine::Node* widget, std::string_view objectName,
                               engine::ui::Rect rect, Anchors anchor) {
    widget->SetName(std::string(objectName));
    auto* rt = widget->GetComponent<engine::ui::RectTransform>();
    SetRectTransformAnchor(rt, anchor);
    rt->SetAnchoredPosition({rect.x, rect.y});
    rt->SetSizeDelta({rect.width, rect.height});
}

// Can be called on every refresh: the first call creates the line, later ones only update text,
// colour, size and style. To move a line, remove it and draw it again, since rect and anchor are
// ignored once it exists.
void ZavoDebuggerCanvas::DrawText(std::string_view objectName, engine::ui::Rect rect,
                                  Anchors anchor, std::string_view text, engine::Color clr,
                                  float fontSize, FontStyle style) {
    engine::ui::Text* line = FindText(objectName);
    if (!line) {
        line = DebugWidgetFactory::CreateText(node(), UIresources);
        if (!line) {
            engine::Log::Error("ZavoDebuggerCanvas: '" + std::string(objectName) +
                               "' cannot be drawn: the canvas's node is no UI node");
            return;
        }
        Place(line->node(), objectName, rect, anchor);
        texts.emplace_back(line);
    }
    line->SetText(text);
    line->SetColor(clr);
    line->SetFontSize(fontSize);
    // The list holds plain Text pointers, and only DebugText has a font style, hence the cast.
    if (auto* styled = dynamic_cast<DebugText*>(line)) styled->SetFontStyle(style);
}

// Removing a name that is not there is only logged, so callers need not check first.
void ZavoDebuggerCanvas::RemoveText(std::string_view objectName) {
    if (!RemoveByName(texts, objectName)) LogMissing(objectName, "text");
}

void ZavoDebuggerCanvas::DrawToggle(std::string_view objectName, engine::ui::Rect rect,
                                    Anchors anchor, bool enabled, std::string_view label) {
    engine::ui::Toggle* toggle = FindToggle(objectName);
    if (!toggle) {
        toggle = DebugWidgetFactory::CreateToggle(node(), UIresources);
        if (!toggle) {
            engine::Log::Error("ZavoDebuggerCanvas: '" + std::string(objectName) +
                               "' cannot be drawn: the canvas's node is no UI node");
            return;
        }
        Place(toggle->node(), objectName, rect, anchor);
        toggles.emplace_back(toggle);
    }
    // The caller's value is applied on every draw, so pass the toggle's current state or a user's
    // press is undone.
    toggle->SetIsOn(enabled);
    // The label is the only text the factory puts under a toggle, so the first one found is the
    // right one.
    if (auto* text = toggle->node()->GetComponentInChildren<engine::ui::Text>(true))
        text->SetText(label);
}

// Works like the other Draw methods, except that the bar comes from a template that can be
// swapped, so the result is checked before use.
void ZavoDebuggerCanvas::DrawProgress(std::string_view objectName, engine::ui::Rect rect,
                                      Anchors anchor, float value, float maxValue, bool showTitle) {
    ZavoDebuggerProgress* progress = FindProgress(objectName);
    if (!progress) {
        engine::Node* made =
            engine::TemplateRegistry::Shared().Instantiate(progressTemplate, node());
        progress = made ? made->GetComponent<ZavoDebuggerProgress>() : nullptr;
        // A failed instantiation leaves progress null, and the short circuit then keeps made from
        // being dereferenced.
        if (!progress || !made->GetComponent<engine::ui::RectTransform>()) {
            engine::Log::Error("ZavoDebuggerCanvas: '" + std::string(objectName) +
                               "' cannot be drawn: progress template '" + progressTemplate.name +
                               "' made no UI node with a ZavoDebuggerProgress");
            // A tree of the wrong shape is destroyed, so repeated failing draws do not pile up
            // stray nodes under the canvas.
            if (made) engine::Destroy(made);
            return;
        }
        Place(made, objectName, rect, anchor);
        progressBars.emplace_back(progress);
    }
    // Setup takes the maximum before the value, the reverse of this method's own parameters.
    progress->Setup(objectName, maxValue, value, showTitle);
}

void ZavoDebuggerCanvas::RemoveProgress(std::string_view objectName) {
    if (!RemoveByName(progressBars, objectName)) LogMissing(objectName, "progress");
}

engine::ui::Text* ZavoDebuggerCanvas::FindText(std::string_view objectName) const {
    return FindByName(texts, objectName);
}

engine::ui::Toggle* ZavoDebuggerCanvas::FindToggle(std::string_view objectName) const {
    return FindByName(toggles, objectName);
}

ZavoDebuggerProgress* ZavoDebuggerCanvas::FindProgress(std::string_view objectName) const {
    return FindByName(progressBars, objectName);
}

}  // namespace Zavo::Utility::Debugger
