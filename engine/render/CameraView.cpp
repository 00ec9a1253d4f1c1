/*
 * Copies a camera's matrices and its node's position and axes into plain values, so moving the
 * camera later does not change a view already built.
 */
#include "engine/render/CameraView.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"

namespace engine {

CameraView CameraView::From(const Camera& camera, float aspect) {
    CameraView v;
    v.view = camera.viewMatrix();
    v.projection =
        Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    const Node* n = camera.node();
    v.position = n->position();
    v.right = n->right();
    v.up = n->up();
    return v;
}

}  // namespace engine
