#pragma once
// Where a camera sits and how it projects, for one frame; Renderer::Render(Camera) builds one for
// the viewport's aspect.

#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera;

struct CameraView {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    static CameraView From(const Camera& camera, float aspect);
};

}  // namespace engine
