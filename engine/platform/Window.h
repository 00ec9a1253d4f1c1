#pragma once
// The game's window: a desktop GLFW window with an OpenGL ES 3 context, or the page's canvas with
// a WebGL 2 context in the browser. Either feeds the primary pointer (mouse; in the browser also the
// first touch) and keeps Screen's size in framebuffer pixels (device pixels on high-DPI screens; in
// the browser at most 2 per CSS pixel, see DrawingScale).
//
//   engine::Window window;
//   if (!window.Open({"Ringmerge", 540, 960, 4})) return 1;   // logs why it failed
//   engine::RunFrameLoop(window);                              // until closed

#include <string>

namespace engine {

struct WindowDesc {
    std::string title = "Ringmerge";
    int width = 540;   // logical size on the desktop; the browser fills the page
    int height = 960;
    int samples = 4;   // multisampling (the browser uses it only where DrawingScale says it pays)
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current. False (with a log line) when there is
    // no display or no GL ES 3 / WebGL 2.
    bool Open(const WindowDesc& desc);
    bool isOpen() const { return open_; }
    bool shouldClose() const;
    void PollEvents();
    void SwapBuffers();
    float pixelRatio() const { return pixelRatio_; }

    // Whether a desktop display can be reached at all (X11 or Wayland).
    static bool DisplayAvailable();

    struct Native;  // the platform's handles; defined by each platform's source

private:
    friend void RunFrameLoop(Window& window);
    Native* native_ = nullptr;
    bool open_ = false;
    float pixelRatio_ = 1;
};

// Runs frames until the window closes: poll, step, present, paced to Time::targetFrameRate.
// In the browser this hands the loop to the page's animation frames and returns at once.
void RunFrameLoop(Window& window);

}  // namespace engine
