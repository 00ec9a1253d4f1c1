#pragma once
// Named debug widgets on a UI canvas: text lines, toggles and progress bars that code draws by
// name, every frame if it likes. The first draw of a name creates the widget and places it; later
// draws only update what it shows, so the first placement stays.
//
//   auto* debug = canvasNode->AddComponent<Zavo::Utility::Debugger::ZavoDebuggerCanvas>();
//   debug->DrawText("Fps", {20, -20, 300, 40}, Anchors::TopLeft, "60 fps", white, 30,
//                   FontStyle::Bold);
//   debug->DrawProgress("Loading", {0, 40, 400, 40}, Anchors::BottomMid, 3, 10, true);
//   debug->DrawToggle("Mute", {-20, -20, 200, 40}, Anchors::TopRight, muted, "Mute");
//   debug->RemoveText("Fps");   // "'Fps' text not founded!" in the log when it is not drawn
//
// Widgets are children of the component's node, which needs a RectTransform (any node under a
// Canvas). The rectangle's x, y are the widget's anchored position and its width, height its
// size, in canvas units; the anchor sets its anchors and pivot. Names are node names, compared
// exactly; the first match wins. Toggles cannot be removed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiGeometry.h"
#include "game/debug/Anchors.h"
#include "game/debug/DebugText.h"
#include "game/debug/DebugWidgetFactory.h"
#include "game/debug/ZavoDebuggerProgress.h"

namespace engine {
class Node;
namespace ui {
class RectTransform;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace Zavo::Utility::Debugger {

class ZavoDebuggerCanvas : public engine::Component {
public:
    // The template instantiated for each new progress bar; its root carries a
    // ZavoDebuggerProgress (RegisterDebugTemplates provides the default).
    engine::TemplateReference progressTemplate{kDebugProgressTemplate};
    std::vector<engine::Ref<engine::ui::Text>> texts;
    std::vector<engine::Ref<engine::ui::Toggle>> toggles;
    std::vector<engine::Ref<ZavoDebuggerProgress>> progressBars;
    UIResources UIresources;

    void SetupResources(std::string background, std::string standard, std::string checkmark,
                        std::string knob);

    void DrawText(std::string_view objectName, engine::ui::Rect rect, Anchors anchor,
                  std::string_view text, engine::Color clr, float fontSize, FontStyle style);
    void RemoveText(std::string_view objectName);
    void DrawToggle(std::string_view objectName, engine::ui::Rect rect, Anchors anchor,
                    bool enabled, std::string_view label);
    void DrawProgress(std::string_view objectName, engine::ui::Rect rect, Anchors anchor,
                      float value, float maxValue, bool showTitle);
    void RemoveProgress(std::string_view objectName);

    // The drawn widget of that name, or null.
    engine::ui::Text* FindText(std::string_view objectName) const;
    engine::ui::Toggle* FindToggle(std::string_view objectName) const;
    ZavoDebuggerProgress* FindProgress(std::string_view objectName) const;

private:
    static Anchor GetAnchor(Anchors anchor) { return AnchorOf(anchor); }
    static void SetRectTransformAnchor(engine::ui::RectTransform* rectTransform, Anchors anchor);
    // Names the new widget's node and places it (first draw only).
    static void Place(engine::Node* widget, std::string_view objectName, engine::ui::Rect rect,
                      Anchors anchor);
};

}  // namespace Zavo::Utility::Debugger
