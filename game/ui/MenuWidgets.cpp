/*
 * Builds the menus' two kinds of button from nested nodes, sprites and text. Each builder returns
 * the Button it puts on the outermost node, and the visible pieces hang below that node. Pieces
 * that only decorate have their raycast target turned off, so they don't take presses meant for
 * the button. Child names are derived from the button's name, and CaptionOf depends on that to
 * find a pill's text again.
 */
#include "game/ui/MenuWidgets.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/widgets/ZavoButton.h"

namespace MenuWidgets {

using engine::Node;
using engine::ui::Image;
using engine::ui::ImageType;

namespace {
constexpr float kBaseDrop = 14;  // how far the darker base shows under a pill's face
}

engine::ui::Button* PillButton(Node* parent, const std::string& name, const std::string& caption,
                               const char* icon, engine::Color color, engine::Vec2 centre,
                               engine::Vec2 size, float fontSize) {
    // The node is the darker base, a little taller than the face that covers its top, so the
    // whole pill takes the press and a lip of the base shows underneath.
    Node* n = UiBuild::Centered(parent, name, {centre.x, centre.y - kBaseDrop * 0.5f},
                                {size.x, size.y + kBaseDrop});
    Image* under = UiBuild::Sprite(n, "button", Lerp(color, engine::Color::Black(), 0.28f));
    under->SetType(ImageType::Sliced);
    // Half the drop up cancels the base's half drop down, so the face is centred exactly on
    // `centre`. For a size of 600 by 170 the base is 184 tall: both tops lie 85 above `centre`,
    // and the base ends 14 below the face.
    Node* face = UiBuild::Centered(n, name + "Face", {0, kBaseDrop * 0.5f}, size);
    Image* top = UiBuild::Sprite(face, "button", color);
    top->SetType(ImageType::Sliced);
    top->SetRaycastTarget(false);
    // A light band along the top edge gives the face its roundness.
    Node* gloss = UiBuild::Centered(face, name + "Gloss", {0, size.y * 0.31f},
                                    {size.x - size.y * 0.45f, size.y * 0.16f});
    Image* shine = UiBuild::Sprite(gloss, "button", engine::Color{1, 1, 1, 0.2f});
    shine->SetType(ImageType::Sliced);
    shine->SetBorderScale(0.5f);
    shine->SetRaycastTarget(false);
    float textLeft = 0;
    if (icon) {
        const float side = size.y * 0.5f;
        Node* glyph = UiBuild::Centered(face, name + "Icon", {-size.x * 0.5f + size.y * 0.55f, 2},
                                        {side, side});
        Image* g = UiBuild::Sprite(glyph, icon, UiTheme::kWhite);
        g->SetPreserveAspect(true);
        g->SetRaycastTarget(false);
        textLeft = size.y * 0.5f;
    }
    // With an icon the label gives up room on the left: at 600 by 170 it is 430 wide and shifted
    // 42.5 right. Without one it is 515 wide and centred.
    Node* label = UiBuild::Centered(face, name + "Label", {textLeft * 0.5f, 4},
                                    {size.x - textLeft - size.y * 0.5f, size.y});
    engine::ui::Text* text = UiBuild::Label(label, caption, fontSize, UiTheme::kWhite);
    text->SetBestFit(true);
    // A long caption shrinks to no less than 55% of the asked size, 35.2 for 64.
    text->SetBestFitRange(fontSize * 0.55f, fontSize);
    text->SetOutline(Lerp(color, engine::Color::Black(), 0.38f), fontSize * 0.06f);
    auto* button = n->AddComponent<engine::ui::Button>();
    n->AddComponent<ZavoButton>();
    return button;
}

engine::ui::Button* RoundIconButton(Node* parent, const std::string& name, const char* icon,
                                    float diameter) {
    Node* n = UiBuild::Centered(parent, name, {0, 0}, {diameter, diameter});
    Node* shadow = UiBuild::Centered(n, name + "Shadow", {0, -8}, {diameter, diameter});
    Image* soft = UiBuild::Sprite(shadow, "circle", UiTheme::kShadow);
    soft->SetSoftness(0.4f);
    soft->SetRaycastTarget(false);
    Node* face = UiBuild::Centered(n, name + "Face", {0, 0}, {diameter, diameter});
    // The outer node has no image of its own, so this disc keeps its raycast target on to receive
    // the press.
    UiBuild::Sprite(face, "circle", UiTheme::kPanel);
    Node* glyph =
        UiBuild::Centered(face, name + "Icon", {0, 0}, {diameter * 0.56f, diameter * 0.56f});
    Image* g = UiBuild::Sprite(glyph, icon, UiTheme::kInk);
    g->SetPreserveAspect(true);
    g->SetRaycastTarget(false);
    auto* button = n->AddComponent<engine::ui::Button>();
    n->AddComponent<ZavoButton>();
    return button;
}

engine::ui::Text* CaptionOf(Node* button) {
    // The path repeats the names PillButton gave, such as "PlayButtonFace/PlayButtonLabel", so
    // renaming the button's node afterwards breaks the lookup. A null or round button yields null.
    Node* label =
        button ? button->Find(button->name() + "Face/" + button->name() + "Label") : nullptr;
    return label ? label->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace MenuWidgets
