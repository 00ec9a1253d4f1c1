/*
 * Owns two framebuffers: a multisampled one to draw into, and a single-sample one that Read
 * resolves into, because glReadPixels cannot read multisampled pixels. Bind has to follow a
 * successful Create, which ends with framebuffer 0 bound, and has to be called again to draw after
 * a Read, which ends the same way. Before Create the handle is 0, so Bind would select the default
 * framebuffer.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

RenderTarget::~RenderTarget() {
    Destroy();
}

// Handles of 0 are skipped, so a target that was never created makes no GL call here. Zeroing
// everything lets Create start with this and the destructor repeat it.
void RenderTarget::Destroy() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {colorRb_, depthRb_, resolveRb_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = resolveRb_ = 0;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::Create(int width, int height, int samples) {
    Destroy();
    GLint maxSize = 0, maxSamples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Log::Error("RenderTarget: size " + std::to_string(width) + "x" + std::to_string(height) +
                   " is outside 1.." + std::to_string(maxSize));
        return false;
    }
    // Asking for 16 samples where the device offers 8 gives 8, and samples() reports that 8. A
    // negative count becomes 0.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));

    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    // Same format and size as the multisampled colour buffer: GL ES 3 refuses to resolve between
    // differing ones.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!ok) {
        Log::Error("RenderTarget: the device cannot make a " + std::to_string(width) + "x" +
                   std::to_string(height) + " framebuffer with " + std::to_string(samples) +
                   " samples");
        // Frees whichever objects were made before the failure.
        Destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

void RenderTarget::Read(Image& out) const {
    out.width = width_;
    out.height = height_;
    // Widened before multiplying, since 32768 x 32768 x 4 does not fit an int.
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    if (!drawFbo_) return;
    // A screen pass may leave these set; each would clip or mask the resolve.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_RASTERIZER_DISCARD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    // A larger alignment left by other code could pad the rows and write past the end of the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
