#pragma once
#include <memory>
#include <string>

#include "platform/gl/ShaderSource.h"

namespace engine::gl {

// A GLES 3.0 (or desktop GL 3.3 core) context with no window and no display (EGL on Mesa's
// surfaceless platform, drawn by llvmpipe when there is no GPU). It is current on the thread that
// made it while it lives; draw into a RenderTarget, as there is no default framebuffer.
class OffscreenContext {
public:
    // nullptr when no such context can be made; `problem` then says why.
    static std::unique_ptr<OffscreenContext> create(std::string* problem = nullptr,
                                                    ShaderDialect dialect = ShaderDialect::Gles30);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    // "vendor / renderer / version" of the GL driver.
    std::string description() const;

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::gl
