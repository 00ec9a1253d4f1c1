#pragma once
// An off-screen framebuffer: multisampled colour and depth, resolved into a plain texture-free
// framebuffer for reading back.
//
//   engine::RenderTarget target;
//   target.Create(1080, 1920, 4);     // 4x multisampling (clamped to what the device offers)
//   target.Bind();  renderer.Render(camera, target.viewport());
//   target.Read(image);

#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Logs and returns false when the device cannot make it (size beyond its limits, ...).
    bool Create(int width, int height, int samples = 4);
    void Bind() const;
    // Resolves the samples and reads every pixel (row 0 at the bottom).
    void Read(Image& out) const;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    Viewport viewport() const { return {0, 0, width_, height_}; }

private:
    void Destroy();
    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    GLuint resolveFbo_ = 0, resolveRb_ = 0;
};

}  // namespace engine
