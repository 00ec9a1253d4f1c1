#pragma once
// The editor's buttons, built like the game's (a sliced button over a darker base), in the
// editor's smaller sizes: an icon and a caption, or a caption alone.
//
//   AuthoringWidgets::Button(row, "AuthorSave", "Save", "check", UiTheme::kGo, {20, 0},
//                            {240, 120}, [editor] { editor->Save(); });

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace AuthoringWidgets {

// Named `name`, its icon name + "Icon" (none when `icon` is null) and its caption name + "Label".
engine::ui::Button* Button(engine::Node* parent, const std::string& name, const std::string& text,
                           const char* icon, engine::Color color, engine::Vec2 topLeft,
                           engine::Vec2 size, std::function<void()> onClick);
// The caption of a button built above.
engine::ui::Text* Caption(engine::ui::Button* button);

// A section heading in the panel's soft ink.
engine::ui::Text* Heading(engine::Node* parent, const std::string& name, const std::string& text,
                          engine::Vec2 topLeft, float width);

}  // namespace AuthoringWidgets
