// The page's canvas ("#canvas") with a WebGL 2 context; touch and mouse feed the primary pointer.
// The drawing buffer follows the canvas's CSS size at the DrawingScale (at most 2 pixels per CSS
// pixel, less when frames run long).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/DrawingScale.h"
#include "engine/platform/FrameGate.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Window.h"

namespace engine {

struct Window::Native {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    long primaryTouch = -1;  // identifier of the touch that drives the pointer, or -1
    FrameGate gate;
    DrawingScale scale{1.0f};
    double lastFrameMs = -1;
    bool firstFrameDrawn = false;
    double frames = 0;
    bool hidden = false;  // the page is hidden: no frames are stepped
};

namespace {

constexpr const char* kCanvas = "#canvas";

EM_JS(void, TellPageDrawingScale, (double scale), { Module.ringmergeDrawingScale = scale; });
// Stepped frames so far: the page tells from it whether the game runs or is paused.
EM_JS(void, TellPageFrameCount, (double frames), { Module.ringmergeFrames = frames; });

// Keeps the canvas's drawing buffer at CSS size x the drawing scale, and tells the page the scale
// (`Module.ringmergeDrawingScale`).
void ResizeCanvas(const DrawingScale& scale) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = scale.scale();
    TellPageDrawingScale(ratio);
    int w = static_cast<int>(cssW * ratio + 0.5), h = static_cast<int>(cssH * ratio + 0.5);
    int curW = 0, curH = 0;
    emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
    if (w > 0 && h > 0 && (w != curW || h != curH))
        emscripten_set_canvas_element_size(kCanvas, w, h);
    Screen::SetSize(w > 0 ? w : curW, h > 0 ? h : curH);
}

// CSS pixels relative to the canvas (top-left origin) to drawing-buffer pixels from the
// bottom-left.
Vec2 ToScreen(double cssX, double cssY) {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    float sx = static_cast<float>(Screen::width() / (cssW > 0 ? cssW : 1));
    float sy = static_cast<float>(Screen::height() / (cssH > 0 ? cssH : 1));
    return {static_cast<float>(cssX) * sx, Screen::height() - static_cast<float>(cssY) * sy};
}

// Browsers keep audio suspended until a gesture; the first touch or click resumes it (see
// WebAudioDevice). A hidden page keeps its sound paused.
void ResumeAudio() {
    EM_ASM({
        if (Module.ringmergeAudio && !document.hidden) Module.ringmergeAudio.resume();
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
    return ToScreen(e.clientX - CanvasClientCorner(kCanvas, 0),
                    e.clientY - CanvasClientCorner(kCanvas, 1));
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
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            pointer.Move(p.x, p.y);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            pointer.Move(p.x, p.y);
            pointer.Release();
            break;
        default:
            break;
    }
    return EM_TRUE;
}

// A resize or a turn of the phone: new buffer size now, and frames at it are not yet typical.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    auto* native = static_cast<Window::Native*>(user);
    native->scale.Restart();
    ResizeCanvas(native->scale);
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* user) {
    return OnResize(0, nullptr, user);
}

// A hidden page stops stepping the game altogether (no frame after it comes back sees the hidden
// time as a frame), its sound pauses, and what the game stores is already in localStorage: the
// store writes on every change. The page mutes and resumes the sound itself (shell.html).
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto* native = static_cast<Window::Native*>(user);
    // Not emscripten_pause_main_loop: with the runtime set to exit, a paused loop ends the program.
    native->hidden = e->hidden;
    if (!e->hidden) {
        native->lastFrameMs = -1;
        native->scale.Restart();
    }
    return EM_FALSE;
}

void Frame(void* user) {
    auto* native = static_cast<Window::Native*>(user);
    // Refreshes of a fast screen beyond the target rate are skipped; the canvas keeps its picture.
    // The gate also clamps the step after a hidden tab comes back.
    if (native->hidden) return;
    const double now = emscripten_get_now();
    if (!native->gate.Due(now, Time::targetFrameRate())) return;
    const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    // A step down shows as a new Module.ringmergeDrawingScale (ResizeCanvas below).
    if (native->lastFrameMs >= 0)
        native->scale.OnFrame((now - native->lastFrameMs) / 1000.0, 1.0 / fps);
    native->lastFrameMs = now;
    ResizeCanvas(native->scale);
    Engine::Step(native->gate.deltaSeconds());
    TellPageFrameCount(++native->frames);
    if (!native->firstFrameDrawn) {
        native->firstFrameDrawn = true;
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
}

}  // namespace

Window::Window() : native_(new Native) {}

Window::~Window() {
    if (native_->context) emscripten_webgl_destroy_context(native_->context);
    delete native_;
}

bool Window::DisplayAvailable() {
    return true;
}

bool Window::Open(const WindowDesc& desc) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    const float deviceRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    native_->scale = DrawingScale(deviceRatio);
    attrs.antialias = desc.samples > 1 && DrawingScale::WantsMultisampling(deviceRatio);
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    // The renderer needs nothing beyond WebGL 2 itself; switching every extension on costs the
    // start a round trip to the GPU process for each.
    attrs.enableExtensionsByDefault = EM_FALSE;
    native_->context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (native_->context <= 0) {
        Log::Error("WebGL 2 is not available in this browser");
        EM_ASM({
            if (Module.onWebGLMissing) Module.onWebGLMissing();
        });
        return false;
    }
    emscripten_webgl_make_context_current(native_->context);
    pixelRatio_ = native_->scale.scale();
    ResizeCanvas(native_->scale);
    emscripten_set_touchstart_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, native_, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, native_, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, native_, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, native_, EM_FALSE, OnMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, native_, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(native_, EM_FALSE, OnOrientation);
    emscripten_set_visibilitychange_callback(native_, EM_FALSE, OnVisibility);
    // Links open in a new tab of the page's browser; runs without a canvas only record them.
    UrlOpener::UsePlatformLauncher();
    open_ = true;
    return true;
}

bool Window::shouldClose() const {
    return false;
}
void Window::PollEvents() {}
void Window::SwapBuffers() {}  // the browser presents after each animation frame

void RunFrameLoop(Window& window) {
    // The page marks the end of the game's start-up (web/bench reads the steps of a start).
    EM_ASM({
        if (Module.onFrameLoopStart) Module.onFrameLoopStart();
    });
    // 0 fps: the browser's animation frames set the pace; never returns into main's scope.
    emscripten_set_main_loop_arg(Frame, window.native_, 0, EM_TRUE);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
