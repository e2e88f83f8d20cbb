#pragma once

namespace engine::gl {

// Whether the GPU has finished the commands given up to a point, asked without waiting. A browser
// holds a page's animation frames back while the GPU is behind with its pictures; with its
// frame-rate limit off it does not, and a page drawing at every step it runs queues pictures
// faster than a slow GPU finishes them until a GL call stalls for seconds. A fence after each
// picture lets the front end draw the next only once the GPU is done with the last.
class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // After a picture's commands.
    void mark();
    // The GPU has finished the commands before the last mark (true before the first).
    bool passed() const;

private:
    void* sync_ = nullptr;  // a GLsync
};

}  // namespace engine::gl
