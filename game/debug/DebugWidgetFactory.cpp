/*
 * Builds small trees of UI nodes for a text line, a toggle and a progress bar, and hands back the
 * root or the component on it. Each builder first checks that the parent has a RectTransform and
 * returns null before creating anything if it has none. Progress bars can also be made by template
 * name, because RegisterDebugTemplates wraps CreateProgress in a function held by the shared
 * registry. Child order matters: ProgressFill finds the fill by its position under the slider's
 * node.
 */
#include "game/debug/DebugWidgetFactory.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/debug/DebugText.h"
#include "game/debug/ZavoDebuggerProgress.h"

namespace Zavo::Utility::Debugger {

namespace {

using engine::Node;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr engine::Color kInk = engine::Color::Hex(0x2B3456);
constexpr engine::Color kTrack = engine::Color::Hex(0xFFFFFF, 0.22f);
constexpr engine::Color kFill = engine::Color::Hex(0x2FBF71);
constexpr engine::Color kWhite = engine::Color::White();
constexpr float kTextSize = 30;

// A null parent counts as no UI node, so the builders need no separate null check.
bool IsUiNode(const Node* node) {
    return node && node->GetComponent<RectTransform>();
}

// Sliced drawing keeps a sprite's corners from stretching, which lets one sprite serve both the
// square toggle box and the long bar.
Image* Sliced(Node* node, const std::string& sprite, engine::Color color) {
    auto* image = node->AddComponent<Image>(sprite);
    image->SetType(engine::ui::ImageType::Sliced);
    image->SetBorderScale(0.35f);
    image->SetColor(color);
    return image;
}

// The placeholder text stays until a caller sets its own.
DebugText* Line(Node* node, engine::Color color) {
    auto* text = node->AddComponent<DebugText>("New Text");
    text->SetFontSize(kTextSize);
    text->SetColor(color);
    text->SetAlignment(engine::ui::TextAlignment::MiddleLeft);
    text->SetWrap(false);
    text->SetVerticalOverflow(engine::ui::VerticalOverflow::Overflow);
    return text;
}

}  // namespace

engine::ui::Text* DebugWidgetFactory::CreateText(Node* parent, const UIResources&) {
    if (!IsUiNode(parent)) return nullptr;
    Node* node = engine::ui::CreateUiNode(parent, "");
    node->GetComponent<RectTransform>()->SetSizeDelta({160, 30});
    return Line(node, kInk);
}

engine::ui::Toggle* DebugWidgetFactory::CreateToggle(Node* parent, const UIResources& resources) {
    if (!IsUiNode(parent)) return nullptr;
    Node* root = engine::ui::CreateUiNode(parent, "");
    root->GetComponent<RectTransform>()->SetSizeDelta({160, 30});
    auto* toggle = root->AddComponent<engine::ui::Toggle>();

    // The box: square, as tall as the toggle, on its left.
    Node* box = engine::ui::CreateUiNode(root, "");
    // Anchored to the left edge over the full height, so the size delta sets the width to 30 and
    // adds nothing to the height: 30 x 30 in the default root.
    box->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 1});
    box->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    box->GetComponent<RectTransform>()->SetSizeDelta({30, 0});
    box->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    Image* boxImage = Sliced(box, resources.standard, kWhite);
    toggle->SetTargetGraphic(boxImage);

    Node* check = engine::ui::CreateUiNode(box, "");
    // Inset by 4 on each side, the mark gets 22 x 22 units of the default 30 x 30 box.
    check->GetComponent<RectTransform>()->Stretch(4, 4, 4, 4);
    auto* mark = check->AddComponent<Image>(resources.checkmark);
    mark->SetColor(kFill);
    mark->SetPreserveAspect(true);
    // The mark lies over the box, so it leaves presses to the box image beneath it.
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);

    Node* label = engine::ui::CreateUiNode(root, "");
    // The 40 units clear the 30-unit box and leave a gap of 10 before the label.
    label->GetComponent<RectTransform>()->Stretch(40, 0, 0, 0);
    // The label takes presses too, so the whole toggle is one tap target.
    DebugText* caption = Line(label, kInk);
    caption->SetText("Toggle");
    caption->SetRaycastTarget(true);
    // Starts switched on without telling listeners, since nobody has pressed it yet.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}

Node* DebugWidgetFactory::CreateProgress(Node* parent, const UIResources& resources) {
    if (!IsUiNode(parent)) return nullptr;
    Node* root = engine::ui::CreateUiNode(parent, "Progress");
    root->GetComponent<RectTransform>()->SetSizeDelta({300, 40});
    auto* progress = root->AddComponent<ZavoDebuggerProgress>();

    // Title on the left third, the bar across the rest; without a title the bar takes it all.
    Node* titleNode = engine::ui::CreateUiNode(root, "");
    // At the default width of 300 the title gets 0.35 x 300 = 105 units.
    titleNode->GetComponent<RectTransform>()->SetAnchors({0, 0}, {0.35f, 1});
    titleNode->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    DebugText* title = Line(titleNode, kWhite);
    // Long titles shrink to fit their share of the width, from the normal size of 30 down to 14.
    title->SetBestFit(true);
    title->SetBestFitRange(14, kTextSize);

    Node* bar = engine::ui::CreateUiNode(root, "");
    // The bar takes the middle 60 percent of the height, 24 of the default 40 units. It spans the
    // full width at first; FitBarToTitle settles the final split below.
    bar->GetComponent<RectTransform>()->SetAnchors({0, 0.2f}, {1, 0.8f});
    bar->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    Sliced(bar, resources.background, kTrack)->SetRaycastTarget(false);
    // The fill must stay the bar's first child, ahead of the handle, because ProgressFill reads
    // child 0.
    Node* fillNode = engine::ui::CreateUiNode(bar, "");
    Sliced(fillNode, resources.standard, kFill)->SetRaycastTarget(false);
    Node* handleNode = engine::ui::CreateUiNode(bar, "");
    handleNode->GetComponent<RectTransform>()->SetSizeDelta({40, 10});
    auto* knob = handleNode->AddComponent<Image>(resources.knob);
    knob->SetPreserveAspect(true);
    knob->SetRaycastTarget(false);
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(fillNode->GetComponent<RectTransform>());
    slider->SetHandleRect(handleNode->GetComponent<RectTransform>());
    // Shows a value; dragging it would change nothing the caller reads.
    slider->SetInteractable(false);

    progress->slider = slider;
    progress->title = title;
    // Runs last, once the slider and title references it works from are set.
    progress->FitBarToTitle();
    return root;
}

// Relies on the child order CreateProgress sets up. A bar without a slider, or a slider node
// without children, gives null.
engine::ui::Image* DebugWidgetFactory::ProgressFill(const ZavoDebuggerProgress& progress) {
    const engine::ui::Slider* slider = progress.slider.Get();
    if (!slider || slider->node()->childCount() == 0) return nullptr;
    return slider->node()->child(0)->GetComponent<Image>();
}

void RegisterDebugTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    // Besides making repeat calls harmless, this keeps a template that was registered earlier
    // under the same name.
    if (templates.Has(kDebugProgressTemplate)) return;
    templates.Register(kDebugProgressTemplate, [](Node* parent) -> Node* {
        // The template is built with the default sprite names, so sprites chosen for a single
        // canvas do not reach bars made through the registry.
        Node* root = DebugWidgetFactory::CreateProgress(parent, UIResources{});
        if (!root) engine::Log::Error("ZavoDebuggerProgress: needs a UI node to live under");
        return root;
    });
}

}  // namespace Zavo::Utility::Debugger
