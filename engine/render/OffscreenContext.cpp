/*
 * Sets up a GL ES 3 context through EGL with no window or surface, so drawing goes into
 * framebuffers. Create finds the surfaceless display, initialises it, makes a context and binds it
 * to the calling thread; a failure at any step passes through one helper that reports the reason
 * and resets the object. The browser build has the same methods, but there Create and MakeCurrent
 * just return false.
 */
#include "engine/render/OffscreenContext.h"

#ifndef __EMSCRIPTEN__
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::Create(std::string* whyNot) {
    if (whyNot) *whyNot = "the browser has no off-screen GL device; render into the page's canvas";
    return false;
}
bool OffscreenContext::MakeCurrent() {
    return false;
}
void OffscreenContext::Destroy() {
    display_ = context_ = nullptr;
}

#else

namespace {
// eglGetError reports on the latest EGL call of this thread and then resets, so this has to run
// straight after the call that failed.
std::string EglError(const char* step) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", step,
                  static_cast<unsigned>(eglGetError()));
    return text;
}
}  // namespace

OffscreenContext::~OffscreenContext() {
    Destroy();
}

bool OffscreenContext::Create(std::string* whyNot) {
    // Drops an earlier context first, so calling Create again replaces it instead of leaking it.
    Destroy();
    // The message argument is built before this body runs, so EglError reads its code before
    // Destroy makes further EGL calls.
    auto fail = [&](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        Destroy();
        return false;
    };
    // Querying without a display returns the client extensions, or null where EGL does not support
    // such a query.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!clientExtensions || !std::strstr(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return fail(EglError("eglGetPlatformDisplayEXT"));
    display_ = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return fail(EglError("eglInitialize"));
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(EglError("eglBindAPI"));

    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // A search without matches still succeeds with a count of 0, so both results are tested.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        config = nullptr;  // configless contexts are fine: we only draw into framebuffers
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(EglError("eglCreateContext (GL ES 3.0)"));
    context_ = context;
    // context_ is stored just before this because MakeCurrent reads it and returns false while it
    // is null.
    if (!MakeCurrent()) return fail(EglError("eglMakeCurrent without a surface"));
    return true;
}

bool OffscreenContext::MakeCurrent() {
    if (!context_) return false;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

void OffscreenContext::Destroy() {
    if (display_) {
        EGLDisplay display = static_cast<EGLDisplay>(display_);
        if (context_) {
            // EGL only marks a context for deletion while it is current, so it is unbound first to
            // be really destroyed.
            if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, static_cast<EGLContext>(context_));
        }
        // The display is shared by the whole process and stays initialised: terminating it
        // unloads the driver, which leaks on that path, and the next Create would reload it.
    }
    // With both pointers null, valid() turns false and a repeated Destroy does nothing.
    display_ = nullptr;
    context_ = nullptr;
}

#endif

}  // namespace engine
