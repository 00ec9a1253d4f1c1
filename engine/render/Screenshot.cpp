/*
 * Takes a picture by drawing one frame into a temporary multisampled target and reading it back;
 * Capture then hands the pixels to the PNG writer. The renderer is acquired before the target is
 * made, since the target's GL calls need a context.
 */
#include "engine/render/Screenshot.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenPasses.h"

namespace engine {

bool Screenshot::Render(int width, int height, Image& out) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) {
        Log::Error("Screenshot: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(kMaxSize));
        return false;
    }
    std::string why;
    Renderer* renderer = RenderDevice::Acquire(&why);
    if (!renderer) {
        Log::Error("Screenshot: " + why);
        return false;
    }
    // A local, so its GL objects are freed on each way out, a failed Create included.
    RenderTarget target;
    if (!target.Create(width, height, 4)) return false;
    target.Bind();
    if (Camera* camera = Camera::main()) {
        renderer->Render(*camera, target.viewport());
    } else {
        Log::Warning(
            "Screenshot: no main camera (a live camera tagged \"MainCamera\"); only the background "
            "is drawn");
        renderer->RenderBackground(target.viewport());
    }
    ScreenPasses::DrawAll(target.viewport());
    // Comes last: it resolves what has been drawn so far and leaves framebuffer 0 bound.
    target.Read(out);
    return true;
}

bool Screenshot::Capture(const std::string& path, int width, int height) {
    Image image;
    if (!Render(width, height, image)) {
        Log::Error("Screenshot: '" + path + "' not written");
        return false;
    }
    return WritePng(path, image);
}

}  // namespace engine
