#pragma once

namespace engine::gl {

// An offscreen framebuffer: a colour buffer (a texture, or a multisampled renderbuffer) and a
// depth buffer. `resize` remakes the buffers only when the size or sample count changes.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // samples > 1: a multisampled colour renderbuffer (resolve it with `resolveInto`); otherwise
    // a colour texture that can be drawn from.
    void resize(int width, int height, int samples, bool withDepth);
    void bind() const;
    // Copies (and resolves) this target's colour into `other`, which must have the same size.
    void resolveInto(const RenderTarget& other) const;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned colourTexture() const { return colourTexture_; }

private:
    void release();

    int width_ = 0, height_ = 0, samples_ = 0;
    bool withDepth_ = false;
    unsigned framebuffer_ = 0, colourTexture_ = 0, colourBuffer_ = 0, depthBuffer_ = 0;
};

}  // namespace engine::gl
