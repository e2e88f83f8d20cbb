#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"

namespace pawmend::testing {

// What a test that draws needs: a surfaceless EGL context and a GLES 3.0 renderer that draws
// offscreen. In SetUp: `if (!gl.open(&why)) GTEST_SKIP() << why;` -- a machine without an EGL
// device skips the test; a renderer that cannot be made on a context that can is a failure.
struct OffscreenGl {
    bool open(std::string* skipReason) {
        std::string problem;
        context = engine::gl::OffscreenContext::create(&problem);
        if (!context) {
            *skipReason = "no offscreen GL context: " + problem;
            return false;
        }
        renderer = engine::gl::GlRenderer::create(engine::gl::ShaderDialect::Gles30, &problem);
        if (!renderer) {
            ADD_FAILURE() << "no renderer: " << problem;
            *skipReason = problem;
            return false;
        }
        renderer->useOffscreenOutput();
        return true;
    }
    // The renderer goes before its context.
    void close() {
        renderer.reset();
        context.reset();
    }

    std::unique_ptr<engine::gl::OffscreenContext> context;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
};

}  // namespace pawmend::testing
