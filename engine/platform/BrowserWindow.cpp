// The page's canvas ("#canvas") with a WebGL 2 context; touch and mouse feed the primary pointer.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/FrameGate.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"

namespace engine {

struct Window::Native {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    long primaryTouch = -1;  // identifier of the touch that drives the pointer, or -1
    FrameGate gate;
};

namespace {

constexpr const char* kCanvas = "#canvas";

// Keeps the canvas's drawing buffer at CSS size x device pixel ratio.
void ResizeCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    double ratio = emscripten_get_device_pixel_ratio();
    int w = static_cast<int>(cssW * ratio + 0.5), h = static_cast<int>(cssH * ratio + 0.5);
    int curW = 0, curH = 0;
    emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
    if (w > 0 && h > 0 && (w != curW || h != curH)) emscripten_set_canvas_element_size(kCanvas, w, h);
    Screen::SetSize(w > 0 ? w : curW, h > 0 ? h : curH);
}

// CSS pixels relative to the canvas (top-left origin) to drawing-buffer pixels from the bottom-left.
Vec2 ToScreen(double cssX, double cssY) {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    float sx = static_cast<float>(Screen::width() / (cssW > 0 ? cssW : 1));
    float sy = static_cast<float>(Screen::height() / (cssH > 0 ? cssH : 1));
    return {static_cast<float>(cssX) * sx, Screen::height() - static_cast<float>(cssY) * sy};
}

// Browsers keep audio suspended until a gesture; the first touch or click resumes it.
void ResumeAudio() {
    EM_ASM({
        if (typeof AL !== 'undefined' && AL.contexts) {
            for (var id in AL.contexts) {
                var c = AL.contexts[id];
                if (c && c.audioCtx && c.audioCtx.state !== 'running') c.audioCtx.resume();
            }
        }
    });
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* native = static_cast<Window::Native*>(user);
    PointerInput& pointer = PointerInput::Primary();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 p = ToScreen(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && native->primaryTouch < 0) {
            native->primaryTouch = t.identifier;
            ResumeAudio();
            pointer.Press(p.x, p.y);
        } else if (t.identifier == native->primaryTouch) {
            pointer.Move(p.x, p.y);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                pointer.Release();
                native->primaryTouch = -1;
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or synthesized mouse events
}

// The canvas's top-left corner in client (viewport) CSS pixels: axis 0 = left, 1 = top.
EM_JS(double, CanvasClientCorner, (const char* selector, int axis), {
    var c = document.querySelector(UTF8ToString(selector));
    if (!c) return 0;
    var r = c.getBoundingClientRect();
    return axis ? r.top : r.left;
});

// Mouse-up is heard on the whole window (a drag may end off the canvas), where the event's target
// coordinates are the window's: measure every mouse event from the canvas's own corner instead.
Vec2 MouseToScreen(const EmscriptenMouseEvent& e) {
    return ToScreen(e.clientX - CanvasClientCorner(kCanvas, 0), e.clientY - CanvasClientCorner(kCanvas, 1));
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    PointerInput& pointer = PointerInput::Primary();
    Vec2 p = MouseToScreen(*e);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            ResumeAudio();
            pointer.Press(p.x, p.y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: pointer.Move(p.x, p.y); break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            pointer.Move(p.x, p.y);
            pointer.Release();
            break;
        default: break;
    }
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    ResizeCanvas();
    return EM_FALSE;
}

void Frame(void* user) {
    auto* native = static_cast<Window::Native*>(user);
    // Refreshes of a fast screen beyond the target rate are skipped; the canvas keeps its picture.
    // The gate also clamps the step after a hidden tab comes back.
    if (!native->gate.Due(emscripten_get_now(), Time::targetFrameRate())) return;
    ResizeCanvas();
    Engine::Step(native->gate.deltaSeconds());
}

}  // namespace

Window::Window() : native_(new Native) {}

Window::~Window() {
    if (native_->context) emscripten_webgl_destroy_context(native_->context);
    delete native_;
}

bool Window::DisplayAvailable() { return true; }

bool Window::Open(const WindowDesc& desc) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.antialias = desc.samples > 1;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    native_->context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (native_->context <= 0) {
        Log::Error("WebGL 2 is not available in this browser");
        EM_ASM({ if (Module.onWebGLMissing) Module.onWebGLMissing(); });
        return false;
    }
    emscripten_webgl_make_context_current(native_->context);
    pixelRatio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
    ResizeCanvas();
    emscripten_set_touchstart_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, native_, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, native_, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, native_, EM_FALSE, OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    // Links open in a new tab of the page's browser; runs without a canvas only record them.
    UrlOpener::UsePlatformLauncher();
    open_ = true;
    return true;
}

bool Window::shouldClose() const { return false; }
void Window::PollEvents() {}
void Window::SwapBuffers() {}  // the browser presents after each animation frame

void RunFrameLoop(Window& window) {
    // 0 fps: the browser's animation frames set the pace; never returns into main's scope.
    emscripten_set_main_loop_arg(Frame, window.native_, 0, EM_TRUE);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
