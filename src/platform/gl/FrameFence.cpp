#include "platform/gl/FrameFence.h"

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

FrameFence::~FrameFence() {
    if (sync_) glDeleteSync(static_cast<GLsync>(sync_));
}

void FrameFence::mark() {
    if (sync_) glDeleteSync(static_cast<GLsync>(sync_));
    sync_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the fence reaches the GPU now, not with the next picture
}

bool FrameFence::passed() const {
    if (!sync_) return true;
    GLint status = GL_SIGNALED;
    glGetSynciv(static_cast<GLsync>(sync_), GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

}  // namespace engine::gl
