/*
 * Manages a framebuffer and its attachments as one unit, rebuilt whenever the requested shape
 * differs. A multisampled target cannot be sampled as a texture here, so its picture is passed on
 * by resolveInto to another target. GL calls here, the destructor's included, need the owning
 * context current.
 */
#include "platform/gl/RenderTarget.h"

#include "platform/gl/GlHeaders.h"

namespace engine::gl {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colourTexture_) glDeleteTextures(1, &colourTexture_);
    if (colourBuffer_) glDeleteRenderbuffers(1, &colourBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // The zero framebuffer name makes the next resize rebuild even at an unchanged size.
    framebuffer_ = colourTexture_ = colourBuffer_ = depthBuffer_ = 0;
}

void RenderTarget::resize(int width, int height, int samples, bool withDepth) {
    // Testing framebuffer_ keeps a first request that equals the initial field values from being
    // skipped. This path binds nothing, while a rebuild leaves the new framebuffer bound, so call
    // bind before drawing.
    if (width == width_ && height == height_ && samples == samples_ && withDepth == withDepth_ && framebuffer_) return;
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    withDepth_ = withDepth;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples > 1) {
        glGenRenderbuffers(1, &colourBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    } else {
        glGenTextures(1, &colourTexture_);
        glBindTexture(GL_TEXTURE_2D, colourTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and could not be sampled properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        // Depth must have the same sample count as colour, or the framebuffer is incomplete.
        if (samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of a framebuffer's state, so it is set with each bind.
    glViewport(0, 0, width_, height_);
}

void RenderTarget::resolveInto(const RenderTarget& other) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, other.width_, other.height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the destination bound for both reading and drawing, with the viewport untouched.
    glBindFramebuffer(GL_FRAMEBUFFER, other.framebuffer_);
}

}  // namespace engine::gl
