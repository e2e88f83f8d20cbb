/*
 * Makes a GL context through EGL without a window or surface. `create` goes step by step from the
 * client extensions to a display, an API, a configuration and a context, then makes that context
 * current on the calling thread. Each step depends on the one before, and a failed one reports
 * through `fail` and returns nullptr. Once the result object exists, it owns what has been made so
 * far, so an early return cleans up through the destructor.
 */
#include "platform/gl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

namespace {

// Reading the EGL error also resets it, so this must run before another EGL call replaces the
// code. The error is read only when `problem` is given.
bool fail(std::string* problem, const std::string& message) {
    if (problem)
        *problem = message + " (EGL error 0x" + [] {
            char text[16];
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(eglGetError()));
            return std::string(text);
        }() + ")";
    return false;
}

// Matches whole names in a space-separated list. Looking for "EGL_A" in "EGL_A_B EGL_A" skips the
// first hit, because '_' follows it, and accepts the second. A null list holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string* problem, ShaderDialect dialect) {
    const bool desktop = dialect == ShaderDialect::DesktopGl33;
    // Querying without a display gives the client extensions, which must be known before a
    // platform display is asked for. The result may be null, which `hasExtension` takes as absent.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        fail(problem, "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fail(problem, "EGL has no eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        fail(problem, "cannot open the surfaceless EGL display");
        return nullptr;
    }
    // On the failure paths below, `fail` reads the EGL error before the return destroys this
    // object, whose destructor makes EGL calls of its own.
    auto result = std::unique_ptr<OffscreenContext>(new OffscreenContext());
    result->display_ = display;
    // The bound API is per-thread state that eglCreateContext consults, so it has to be set before
    // the context is made.
    if (!eglBindAPI(desktop ? EGL_OPENGL_API : EGL_OPENGL_ES_API)) {
        fail(problem, desktop ? "EGL cannot bind the desktop GL API" : "EGL cannot bind the GLES API");
        return nullptr;
    }
    const EGLint renderable = desktop ? EGL_OPENGL_BIT : EGL_OPENGL_ES3_BIT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       renderable,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    // eglChooseConfig can succeed while matching nothing, so the count is checked as well as the
    // result.
    EGLint configCount = 0;
    // Surfaceless contexts need no surface type; fall back to any GLES 3 config.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount == 0) {
        const EGLint anyAttributes[] = {EGL_RENDERABLE_TYPE, renderable, EGL_NONE};
        if (!eglChooseConfig(display, anyAttributes, &config, 1, &configCount) || configCount == 0) {
            fail(problem, desktop ? "EGL has no desktop GL configuration" : "EGL has no GLES 3 configuration");
            return nullptr;
        }
    }
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    const EGLint desktopAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, desktop ? desktopAttributes : esAttributes);
    if (context == EGL_NO_CONTEXT) {
        fail(problem, desktop ? "cannot make a GL 3.3 core context" : "cannot make a GLES 3.0 context");
        return nullptr;
    }
    // Stored before it is made current, so that a failure in the next step still destroys the
    // context.
    result->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        fail(problem, "cannot make the context current without a surface");
        return nullptr;
    }
    return result;
}

// The context is unbound first because EGL puts off destroying one that is still current. Without
// a display there is nothing to undo.
OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    // The display stays initialised: EGL displays are shared by the process, and terminating one
    // here would end contexts other owners still hold.
}

// Needed when another context has become current on this thread since `create`.
void OffscreenContext::makeCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

// Describes whichever context is current on the calling thread, not necessarily this one. A string
// GL does not return becomes "?".
std::string OffscreenContext::description() const {
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_VENDOR) + " / " + text(GL_RENDERER) + " / " + text(GL_VERSION);
}

}  // namespace engine::gl
