#pragma once
// Small builders the game's screens are made of, so every panel, label and counter shares one
// look (UiTheme) and one way of being placed.
//
//   Node* card = UiBuild::Panel(root, "Card", {60, 200}, {960, 400}, UiTheme::kPanel);
//   UiBuild::Label(UiBuild::At(card, "Title", {0, 20}, {960, 90}), "LEVEL 3", 72, UiTheme::kInk);

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace UiBuild {

// A node placed by its top-left corner, in units down and right from the parent's top-left.
engine::Node* At(engine::Node* parent, const std::string& name, engine::Vec2 topLeft,
                 engine::Vec2 size);
// A node centred on the parent's centre, offset by `offset` (y up).
engine::Node* Centered(engine::Node* parent, const std::string& name, engine::Vec2 offset,
                       engine::Vec2 size);
engine::ui::Image* Sprite(engine::Node* node, const char* sprite, engine::Color color);
// A rounded panel over a soft shadow a little below it; the shadow is a sibling drawn first,
// named name + "Shadow".
engine::Node* Panel(engine::Node* parent, const std::string& name, engine::Vec2 topLeft,
                    engine::Vec2 size, engine::Color color);
engine::ui::Text* Label(engine::Node* node, const std::string& text, float size,
                        engine::Color color,
                        engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MiddleCenter);

}  // namespace UiBuild
