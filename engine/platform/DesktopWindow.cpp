// Desktop window on GLFW with an OpenGL ES 3 context created through EGL.
#ifndef __EMSCRIPTEN__

#include <algorithm>

#include <GLFW/glfw3.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/KeyEvents.h"
#include "engine/platform/Window.h"

namespace engine {

struct Window::Native {
    GLFWwindow* window = nullptr;
};

namespace {

// Screen works in framebuffer pixels, the same unit ToScreen produces, so pointer positions and
// screen size agree.
void UpdateScreen(GLFWwindow* w) {
    int fbw = 0, fbh = 0;
    glfwGetFramebufferSize(w, &fbw, &fbh);
    Screen::SetSize(fbw, fbh);
}

// Window coordinates (top-left origin, logical units) to framebuffer pixels from the bottom-left.
Vec2 ToScreen(GLFWwindow* w, double x, double y) {
    // With a 400x800 window on an 800x1600 framebuffer, (100, 200) becomes (200, 1200): both
    // scales are 2, and y is 1600 - 400. A window side of 0 falls back to scale 1 rather than
    // dividing by zero.
    int ww = 1, wh = 1, fbw = 1, fbh = 1;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fbw, &fbh);
    float sx = ww > 0 ? static_cast<float>(fbw) / ww : 1;
    float sy = wh > 0 ? static_cast<float>(fbh) / wh : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(fbh) - static_cast<float>(y) * sy};
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x, y;
    glfwGetCursorPos(w, &x, &y);
    Vec2 p = ToScreen(w, x, y);
    if (action == GLFW_PRESS) {
        PointerInput::Primary().Press(p.x, p.y);
    } else if (action == GLFW_RELEASE) {
        // Moves first so that the release happens at the cursor's final position.
        PointerInput::Primary().Move(p.x, p.y);
        PointerInput::Primary().Release();
    }
}

void OnCursor(GLFWwindow* w, double x, double y) {
    Vec2 p = ToScreen(w, x, y);
    PointerInput::Primary().Move(p.x, p.y);
}

void OnFramebufferSize(GLFWwindow* w, int, int) { UpdateScreen(w); }

void OnKey(GLFWwindow*, int key, int, int action, int) {
    if (action != GLFW_PRESS) return;  // held keys repeat; only the press counts
    // The offset arithmetic needs Key::F1 and the keys after it to run in the same unbroken order
    // as GLFW's: F3 is two past F1 in both.
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12)
        KeyEvents::DispatchPress(static_cast<Key>(static_cast<int>(Key::F1) + key - GLFW_KEY_F1));
    else if (key == GLFW_KEY_ESCAPE)
        KeyEvents::DispatchPress(Key::Escape);
}

void OnGlfwError(int code, const char* description) {
    Log::Error("Window system error " + std::to_string(code) + ": " + description);
}

}  // namespace

Window::Window() : native_(new Native) {}

Window::~Window() {
    // A null window means Open failed or was never called, and its failure paths have already shut
    // GLFW down where needed.
    if (native_->window) {
        glfwDestroyWindow(native_->window);
        glfwTerminate();
    }
    delete native_;
}

bool Window::DisplayAvailable() {
    // X11 and Wayland sessions announce themselves in these variables; one that is set but empty
    // counts as missing.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool Window::Open(const WindowDesc& desc) {
    // GLFW accepts an error callback before glfwInit, so failures of the initialisation itself
    // reach the log too.
    glfwSetErrorCallback(OnGlfwError);
    if (!DisplayAvailable() || !glfwInit()) {
        Log::Error("No display to open a window on");
        return false;
    }
    // Hints affect the next glfwCreateWindow and are reset by glfwInit, so they belong between the
    // two.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, desc.samples);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // The asked size, shrunk (keeping its shape) to fit the monitor's free area, so a portrait
    // window never runs off a short screen.
    int width = desc.width, height = desc.height;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
        int x = 0, y = 0, freeW = 0, freeH = 0;
        float sx = 1, sy = 1;
        glfwGetMonitorWorkarea(monitor, &x, &y, &freeW, &freeH);
        glfwGetMonitorContentScale(monitor, &sx, &sy);
        // The room is divided by the content scale because GLFW_SCALE_TO_MONITOR enlarges the
        // requested size by it. For a free area of 1920x1080 at scale 1 the room is about
        // 1766x950; a 540x1200 request gets k = 0.792 and opens at 427x950.
        const float roomW = freeW * 0.92f / (sx > 0 ? sx : 1), roomH = freeH * 0.88f / (sy > 0 ? sy : 1);
        if (freeW > 0 && freeH > 0 && (width > roomW || height > roomH)) {
            const float k = std::min(roomW / width, roomH / height);
            // The minimums win over both shape and fit: on a very small work area the window may
            // keep neither.
            width = std::max(240, static_cast<int>(width * k));
            height = std::max(320, static_cast<int>(height * k));
        }
    }
    GLFWwindow* w = glfwCreateWindow(width, height, desc.title.c_str(), nullptr, nullptr);
    if (!w) {
        Log::Error("Could not create an OpenGL ES 3.0 window");
        // native_->window is still null here, so the destructor will not terminate GLFW; it has to
        // happen now.
        glfwTerminate();
        return false;
    }
    native_->window = w;
    glfwMakeContextCurrent(w);
    // Acts on the current context, so it must follow glfwMakeContextCurrent.
    glfwSwapInterval(Time::vSyncCount());
    glfwSetMouseButtonCallback(w, OnMouseButton);
    glfwSetCursorPosCallback(w, OnCursor);
    glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
    glfwSetKeyCallback(w, OnKey);
    float sx = 1, sy = 1;
    glfwGetWindowContentScale(w, &sx, &sy);
    pixelRatio_ = sx;
    // The size callback reports later changes; the starting size has to be set by hand.
    UpdateScreen(w);
    // A player at a window can follow links; runs without one only record them.
    UrlOpener::UsePlatformLauncher();
    open_ = true;
    return true;
}

// A window that never opened reports that it should close, so RunFrameLoop falls straight through
// to Engine::Quit.
bool Window::shouldClose() const { return !native_->window || glfwWindowShouldClose(native_->window); }

void Window::PollEvents() { glfwPollEvents(); }

void Window::SwapBuffers() {
    if (native_->window) glfwSwapBuffers(native_->window);
}

void RunFrameLoop(Window& window) {
    FramePacer pacer;
    while (!window.shouldClose()) {
        float dt = pacer.BeginFrame();
        // Events are polled before the step so that the game sees this frame's input, and the swap
        // follows once the step is done. EndFrame comes last, so its sleep takes up only what the
        // work and the swap left of the budget.
        window.PollEvents();
        Engine::Step(dt);
        window.SwapBuffers();
        pacer.EndFrame();
    }
    Engine::Quit();
}

}  // namespace engine

#endif  // !__EMSCRIPTEN__
