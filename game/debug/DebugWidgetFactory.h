#pragma once
// The standard widgets the debug canvas makes: a text line, a toggle (box, check mark and label)
// and the progress bar template (a slider with a title label), drawn with four sprites of the
// UI atlas. Only the widget's root gets a name (the caller's); the parts inside stay unnamed, so
// they never stand in for the game's named UI nodes.
//
//   Zavo::Utility::Debugger::UIResources sprites;            // the defaults below
//   engine::ui::Text* line = DebugWidgetFactory::CreateText(canvasNode, sprites);
//   engine::ui::Toggle* box = DebugWidgetFactory::CreateToggle(canvasNode, sprites);
//   RegisterDebugTemplates();   // "ZavoDebuggerProgress", built with the default sprites
//
// Sprites by role: `background` is the progress bar's track, `standard` the bar's fill and the
// toggle's box, `checkmark` the toggle's mark and `knob` the bar's handle. Texts are DebugText
// lines that never wrap and never drop a line for lack of height.

#include <string>

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

class ZavoDebuggerProgress;

namespace Zavo::Utility::Debugger {

struct UIResources {
    std::string background = "button";
    std::string standard = "button";
    std::string checkmark = "check";
    std::string knob = "circle";
};

inline constexpr const char* kDebugProgressTemplate = "ZavoDebuggerProgress";

class DebugWidgetFactory {
public:
    // Under `parent`, unnamed, 160 x 30 units at the parent's centre.
    static engine::ui::Text* CreateText(engine::Node* parent, const UIResources& resources);
    // Under `parent`, unnamed, 160 x 30 units; its label is its first text.
    static engine::ui::Toggle* CreateToggle(engine::Node* parent, const UIResources& resources);
    // The progress bar template's tree under `parent`: root (ZavoDebuggerProgress) > title,
    // slider > fill, handle. Null without a UI parent.
    static engine::Node* CreateProgress(engine::Node* parent, const UIResources& resources);
    // The fill image of a bar CreateProgress made (to colour it), or null.
    static engine::ui::Image* ProgressFill(const ZavoDebuggerProgress& progress);
};

// Registers the progress bar template in the shared template registry; later calls do nothing.
void RegisterDebugTemplates();

}  // namespace Zavo::Utility::Debugger
