#pragma once
// Renders the main camera's view off-screen, then the screen passes (ScreenPasses) over it, and
// saves it as a PNG.
//
//   engine::Screenshot::Capture("level1.png", 1080, 1920);   // false + log line on failure
//
// Works without any display (EGL surfaceless). The camera's aspect follows width/height.

#include <string>

#include "engine/render/Image.h"

namespace engine {

class Screenshot {
public:
    static bool Capture(const std::string& path, int width, int height);
    // The same frame into memory (row 0 at the bottom).
    static bool Render(int width, int height, Image& out);

    static constexpr int kMaxSize = 8192;
};

}  // namespace engine
