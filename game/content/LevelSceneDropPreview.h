#pragma once
// The drop-preview marker's look: a translucent ghost of the lifted ring in that ring's colour,
// shrunk to the merge scale where it marks a merge platform, as the ring will be when it lands
// there. Only the look: where the marker stands and how it opens belongs to the pick-and-drop
// control.
//
//   auto* look = marker->AddComponent<DropPreviewLook>();
//   look->Bind(control, ghostRenderer, mergeAreaZ);

#include "engine/core/Component.h"

class SelectObjectAndMovingSystem;
namespace engine {
class MeshRenderer;
}

class DropPreviewLook : public engine::Component {
public:
    static constexpr float kAlpha = 0.45f;  // how opaque the ghost's body is

    // `ghost` is the marker's mesh (a child of the marker node); the merge platforms stand at
    // world z = `mergeAreaZ`.
    void Bind(SelectObjectAndMovingSystem* control, engine::MeshRenderer* ghost, float mergeAreaZ);

    void OnLateUpdate() override;

private:
    SelectObjectAndMovingSystem* control = nullptr;
    engine::MeshRenderer* ghost = nullptr;
    float mergeAreaZ = 0;
};
