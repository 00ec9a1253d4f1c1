#pragma once
// The menus' pressable pieces, one look for the main menu and the settings panel: a raised pill
// button (a darker base under a coloured face, an icon and a caption) and a round icon button.
// Both carry a push button and a ZavoButton, so they punch at every press.
//
//   engine::ui::Button* play = MenuWidgets::PillButton(card, "PlayButton", "PLAY", "arrow",
//                                                      UiTheme::kGo, {0, -200}, {600, 170});
//   play->AddListener([panel] { panel->PlayButtonClick(); });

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

namespace MenuWidgets {

// Centred on the parent's centre, offset by `centre` (y up). The caption is the face's child
// name + "Label"; `icon` may be null for a caption alone.
engine::ui::Button* PillButton(engine::Node* parent, const std::string& name,
                               const std::string& caption, const char* icon, engine::Color color,
                               engine::Vec2 centre, engine::Vec2 size, float fontSize = 64);
// A white disc with a navy icon over a soft shadow, `diameter` units wide.
engine::ui::Button* RoundIconButton(engine::Node* parent, const std::string& name, const char* icon,
                                    float diameter);
// The label a pill button shows.
engine::ui::Text* CaptionOf(engine::Node* button);

}  // namespace MenuWidgets
