#pragma once
// A rectangle of the bound framebuffer in pixels, origin bottom-left: where a frame is drawn.

namespace engine {

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine
