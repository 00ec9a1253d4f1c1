#pragma once
// The main menu's stage behind the buttons: three pillars with stacks of coloured rings on the
// game's sky-to-blush gradient, swaying slowly, one ring hovering as if just lifted. The camera
// frames them for the screen's shape: in the middle band on tall screens, to the right of the
// title and level button on wide ones.
//
//   engine::Node* stage = scene.CreateNode("MenuStage");
//   stage->AddComponent<MenuBackdrop>()->Build(cameraNode);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class Node;
}

class MenuBackdrop : public engine::Component {
public:
    // Makes the pillars and rings under this node and takes over framing `camera`.
    void Build(engine::Node* camera);
    // Places the camera for the screen size now; also called whenever the size changes.
    void Frame();

    void OnLateUpdate() override;

    static constexpr float kPitch = 24;  // degrees the camera looks down

private:
    engine::Ref<engine::Node> camera;
    engine::Ref<engine::Node> sway;
    engine::Ref<engine::Node> hover;
    engine::Vec3 hoverRest;
    int framedWidth = 0;
    int framedHeight = 0;
};
