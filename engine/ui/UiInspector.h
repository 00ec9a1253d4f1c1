#pragma once
// What tools and tests see of the UI: visible named nodes, by name, with their screen rectangles.
//
//   const engine::Node* play = engine::ui::FindVisibleUiNode("PlayButton", &why);
//   std::string json = engine::ui::UiStateJson();   // [{"name":"PlayButton","kind":"button",...}]
//
// A node is visible when it and its ancestors are active, it lies under an enabled canvas, and
// its alpha (the canvas groups above it times its graphic's own alpha) is above 0.

#include <string>
#include <string_view>

#include "engine/ui/UiGeometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct UiNodeInfo {
    const Node* node = nullptr;
    const char* kind = "panel";  // text, image, button, toggle, slider or panel
    Rect rect;                   // screen pixels, origin bottom-left
    float alpha = 0;
    bool interactable = false;
};

// The first visible node of that name over every canvas (highest sort order first, so the one
// on top wins); null with the reason ("no UI node 'X'" or "UI node 'X' is hidden") otherwise.
const Node* FindVisibleUiNode(std::string_view name, std::string* whyNot = nullptr);
UiNodeInfo DescribeUiNode(const Node& node);

// Every visible named node as a JSON array, canvases by sort order, nodes in tree order:
// {"name":..,"kind":..,"rect":[x,y,w,h],"alpha":..,"interactable":..} plus "text" for texts,
// "on" for toggles and "value" for sliders.
std::string UiStateJson();

}  // namespace engine::ui
