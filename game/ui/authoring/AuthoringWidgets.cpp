/*
 * Builds the editor's buttons and headings from UiBuild nodes. A button is two sibling nodes under
 * the parent: a darker base, then a face that carries the Button component and holds the icon and
 * caption as children. Caption finds the text again by node name, so it depends on the names
 * Button gives.
 */
#include "game/ui/authoring/AuthoringWidgets.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"

namespace AuthoringWidgets {

using engine::Color;
using engine::ui::ImageType;

engine::ui::Button* Button(engine::Node* parent, const std::string& name, const std::string& text,
                           const char* icon, Color color, engine::Vec2 topLeft, engine::Vec2 size,
                           std::function<void()> onClick) {
    // Same size as the face but shifted 8 in y, so a strip of the darker colour shows along one
    // edge.
    engine::Node* baseNode = UiBuild::At(parent, name + "Base", {topLeft.x, topLeft.y + 8}, size);
    engine::ui::Image* base =
        UiBuild::Sprite(baseNode, "button", Lerp(color, Color::Black(), 0.25f));
    base->SetType(ImageType::Sliced);
    base->SetBorderScale(0.7f);
    // The base is the face's sibling, not its child, so the pointer is left to the face.
    base->SetRaycastTarget(false);
    engine::Node* n = UiBuild::At(parent, name, topLeft, size);
    engine::ui::Image* face = UiBuild::Sprite(n, "button", color);
    face->SetType(ImageType::Sliced);
    face->SetBorderScale(0.7f);
    auto* button = n->AddComponent<engine::ui::Button>();
    button->AddListener(std::move(onClick));
    const float glyphSize = std::min(size.y * 0.5f, 60.0f);
    float textLeft = 16;
    if (icon) {
        const bool alone = text.empty();
        // Measured from the face's centre. At 240 by 120 the glyph is 60 wide and x is -120 + 22 +
        // 30 = -68, so it spans 22 to 82 from the left edge and the caption starts at 90.
        const float x = alone ? 0 : -size.x * 0.5f + 22 + glyphSize * 0.5f;
        engine::Node* glyph = UiBuild::Centered(n, name + "Icon", {x, 0}, {glyphSize, glyphSize});
        engine::ui::Image* image = UiBuild::Sprite(glyph, icon, UiTheme::kWhite);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        textLeft = 30 + glyphSize;
    }
    if (!text.empty()) {
        engine::Node* caption =
            UiBuild::At(n, name + "Label", {textLeft, 0}, {size.x - textLeft - 14, size.y});
        // A sign alone ("+", "-") reads at a glance only when large.
        const float size = text.size() <= 1 ? 64 : 40;
        engine::ui::Text* label = UiBuild::Label(caption, text, size, UiTheme::kWhite);
        label->SetBestFit(true);
        // Here size is the font size, hiding the button's own size: long captions shrink from 40
        // towards 24.
        label->SetBestFitRange(24, size);
        label->SetOutline(Lerp(color, Color::Black(), 0.35f), 2.5f);
    }
    return button;
}

engine::ui::Text* Caption(engine::ui::Button* button) {
    // Gives null for a button built without text; renaming the button's node alone would break the
    // lookup.
    engine::Node* label = button->node()->Find(button->node()->name() + "Label");
    return label ? label->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Text* Heading(engine::Node* parent, const std::string& name, const std::string& text,
                          engine::Vec2 topLeft, float width) {
    engine::Node* n = UiBuild::At(parent, name, topLeft, {width, 46});
    return UiBuild::Label(n, text, UiTheme::kSmallSize, UiTheme::kInkSoft,
                          engine::ui::TextAlignment::MiddleLeft);
}

}  // namespace AuthoringWidgets
