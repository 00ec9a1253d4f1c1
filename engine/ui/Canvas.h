#pragma once
// The root of a UI tree: maps its reference resolution onto the screen and owns the vertices of
// every graphic below it.
//
//   Node* root = scene.CreateNode("HUD");
//   auto* canvas = root->AddComponent<engine::ui::Canvas>();
//   canvas->SetSortOrder(10);                                  // drawn over lower orders
//   Node* title = engine::ui::CreateUiNode(root, "Title");
//
// Scaling: the canvas is laid out in reference units (1080 x 1920 by default) and scaled by
// 2^lerp(log2(screenW / refW), log2(screenH / refH), match): with match 0.5 one layout serves
// phones, tablets, landscape and desktop windows alike. The root rectangle covers the whole
// screen in those units; the canvas node itself needs no RectTransform. Canvases do not nest: a
// node with its own Canvas below another canvas is a full-screen root of its own.
//
// Each frame's UI phase lays out what changed and, when anything visible changed, refills the
// canvas's mesh in tree order; the draw list it leaves is what the pointer router hit-tests in
// the next frame, so a press meets exactly what the player saw.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Atlas;
class Graphic;
class RectTransform;

float CanvasScaleFactor(float screenWidth, float screenHeight, float referenceWidth,
                        float referenceHeight, float matchWidthOrHeight);

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 size);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Screen pixels per reference unit, from the last layout.
    float scaleFactor() const { return scaleFactor_; }

    // The atlas its graphics draw from; the game's default atlas unless set.
    const std::shared_ptr<const Atlas>& atlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<const Atlas> atlas);

    // Lays out and refills the mesh when needed for a screen of this size (pixels).
    void Rebuild(int screenWidth, int screenHeight);

    const UiMesh& mesh() const { return mesh_; }
    // Bumped whenever the mesh was refilled.
    uint32_t meshVersion() const { return meshVersion_; }

    struct DrawnGraphic {
        Ref<Graphic> graphic;
        bool blocksRaycasts;  // the canvas groups above it let presses stop here
        bool interactable;
    };
    // Graphics in draw order (bottom first) as of the last rebuild.
    const std::vector<DrawnGraphic>& drawList() const { return drawList_; }

    // Enabled root canvases, lowest sort order first (equal orders: the order they were enabled).
    static const std::vector<Canvas*>& All();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Walk(Node* node, const Rect& parentRect, const Affine2& parentToScreen, bool parentChanged,
              float alpha, bool interactable, bool blocks);

    int sortOrder_ = 0;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0.5f;
    float scaleFactor_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::shared_ptr<const Atlas> atlas_;
    UiMesh mesh_;
    uint32_t meshVersion_ = 0;
    uint64_t signature_ = 0, lastSignature_ = 0;
    std::vector<DrawnGraphic> drawList_;
    struct Pending {
        const Graphic* graphic;
        float alpha;
        bool blocks;
        bool interactable;
    };
    std::vector<Pending> pending_;  // this rebuild's visible graphics with their alpha
};

// A child node with a RectTransform: how every UI node is made.
Node* CreateUiNode(Node* parent, std::string name);

}  // namespace engine::ui
