/*
 * Reports the UI's visible named nodes to callers, either one by name or all of them as JSON. Both
 * queries go through Canvas::All and walk each canvas's tree with VisitNamed, then drop nodes
 * whose effective alpha is not above 0. DescribeUiNode gathers the facts about one node, and the
 * Append helpers write them as valid JSON.
 */
#include "engine/ui/UiInspector.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

// Multiplies the group alpha by the graphic's alpha and its tint's alpha: 0.5 * 0.8 * 1 gives 0.4.
// A disabled graphic is left out, so the node then has its groups' alpha alone.
float EffectiveAlpha(const Node& node) {
    float alpha = ResolveGroups(&node).alpha;
    if (const Graphic* g = node.GetComponent<Graphic>(); g && g->enabled()) alpha *= g->alpha() * g->tint().a;
    return alpha;
}

template <class Fn>
void VisitNamed(const Node& n, Fn&& fn) {
    // An inactive node ends the descent for its whole subtree, while an unnamed one is only
    // skipped and its children are still visited.
    if (!n.activeInHierarchy()) return;
    if (!n.name().empty() && n.GetComponent<RectTransform>()) fn(n);
    const size_t count = n.childCount();
    for (size_t i = 0; i < count; ++i) {
        const Node* child = n.child(i);
        // A nested canvas has its own entry in Canvas::All; descending into it here would report
        // its nodes twice.
        if (!child->GetComponent<Canvas>()) VisitNamed(*child, fn);
    }
}

void AppendNumber(std::string& out, double v) {
    char buffer[32];
    // JSON has no notation for infinity or NaN, so these become 0. Six significant digits are
    // kept: 1234.5678 is written as 1234.57.
    if (!std::isfinite(v)) v = 0;
    std::snprintf(buffer, sizeof buffer, "%.6g", v);
    out += buffer;
}

void AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (char ch : s) {
        // As a signed char, a byte of 0x80 or more would be negative and pass the control
        // character test below; unsigned, UTF-8 text is copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
}

}  // namespace

UiNodeInfo DescribeUiNode(const Node& node) {
    UiNodeInfo info;
    info.node = &node;
    if (const auto* rt = node.GetComponent<RectTransform>()) info.rect = rt->screenRect();
    info.alpha = EffectiveAlpha(node);
    info.interactable = ResolveGroups(&node).interactable;
    // A Selectable's own answer replaces the one from the groups.
    if (const auto* s = node.GetComponent<Selectable>()) info.interactable = s->IsInteractable();
    // The order matters where a node has several of these components: a button with an Image on
    // the same node is a "button". With none of them the default kind stays.
    if (node.GetComponent<Button>())
        info.kind = "button";
    else if (node.GetComponent<Toggle>())
        info.kind = "toggle";
    else if (node.GetComponent<Slider>())
        info.kind = "slider";
    else if (node.GetComponent<Text>())
        info.kind = "text";
    else if (node.GetComponent<Image>())
        info.kind = "image";
    return info;
}

const Node* FindVisibleUiNode(std::string_view name, std::string* whyNot) {
    const auto& canvases = Canvas::All();
    bool seenHidden = false;
    const Node* found = nullptr;
    for (auto c = canvases.rbegin(); c != canvases.rend() && !found; ++c) {
        VisitNamed(*(*c)->node(), [&](const Node& n) {
            // VisitNamed cannot be stopped early, so once a match is found the remaining nodes are
            // ignored here. Within one canvas the first match in tree order wins.
            if (found || n.name() != name) return;
            if (EffectiveAlpha(n) > 0)
                found = &n;
            else
                seenHidden = true;
        });
    }
    if (!found && whyNot) {
        // An inactive node of that name counts as hidden too.
        *whyNot = seenHidden ? "UI node '" + std::string(name) + "' is hidden"
                             : "no visible UI node '" + std::string(name) + "'";
    }
    return found;
}

std::string UiStateJson() {
    std::string out = "[";
    // Shared by all canvases, so commas also separate the last node of one from the first of the
    // next.
    bool first = true;
    for (const Canvas* canvas : Canvas::All()) {
        VisitNamed(*canvas->node(), [&](const Node& n) {
            const UiNodeInfo info = DescribeUiNode(n);
            if (info.alpha <= 0) return;
            if (!first) out += ',';
            first = false;
            out += "{\"name\":";
            AppendString(out, n.name());
            out += ",\"kind\":\"";
            out += info.kind;
            out += "\",\"rect\":[";
            AppendNumber(out, info.rect.x);
            out += ',';
            AppendNumber(out, info.rect.y);
            out += ',';
            AppendNumber(out, info.rect.width);
            out += ',';
            AppendNumber(out, info.rect.height);
            out += "],\"alpha\":";
            AppendNumber(out, info.alpha);
            out += ",\"interactable\":";
            out += info.interactable ? "true" : "false";
            if (const auto* text = n.GetComponent<Text>()) {
                out += ",\"text\":";
                AppendString(out, text->text());
            }
            if (const auto* toggle = n.GetComponent<Toggle>())
                out += toggle->isOn() ? ",\"on\":true" : ",\"on\":false";
            if (const auto* slider = n.GetComponent<Slider>()) {
                out += ",\"value\":";
                AppendNumber(out, slider->value());
            }
            out += '}';
        });
    }
    out += ']';
    return out;
}

}  // namespace engine::ui
