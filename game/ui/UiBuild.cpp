/*
 * Creates UI nodes and gives them a place, an image or a text in one call. At and Centered create
 * and place a node, Sprite and Label add a component to one that exists, and Panel combines At and
 * Sprite into a shadowed box.
 */
#include "game/ui/UiBuild.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiTheme.h"

namespace UiBuild {

using engine::Node;
using engine::ui::RectTransform;

// Callers count y downwards and the rectangle counts it upwards, so the sign is flipped: {60, 200}
// is placed at {60, -200}.
Node* At(Node* parent, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    n->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    return n;
}

Node* Centered(Node* parent, const std::string& name, engine::Vec2 offset, engine::Vec2 size) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    n->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
    return n;
}

engine::ui::Image* Sprite(Node* node, const char* sprite, engine::Color color) {
    auto* image = node->AddComponent<engine::ui::Image>(sprite);
    image->SetColor(color);
    return image;
}

// Returns the panel, not its shadow: code that moves or hides the result has to find the shadow by
// its name and treat it likewise.
Node* Panel(Node* parent, const std::string& name, engine::Vec2 topLeft, engine::Vec2 size,
            engine::Color color) {
    Node* shadow = At(parent, name + "Shadow", {topLeft.x, topLeft.y + 10}, size);
    engine::ui::Image* soft = Sprite(shadow, "panel", UiTheme::kShadow);
    soft->SetType(engine::ui::ImageType::Sliced);
    soft->SetSoftness(0.45f);
    soft->SetRaycastTarget(false);
    Node* panel = At(parent, name, topLeft, size);
    Sprite(panel, "panel", color)->SetType(engine::ui::ImageType::Sliced);
    return panel;
}

engine::ui::Text* Label(Node* node, const std::string& text, float size, engine::Color color,
                        engine::ui::TextAlignment alignment) {
    auto* label = node->AddComponent<engine::ui::Text>(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

}  // namespace UiBuild
