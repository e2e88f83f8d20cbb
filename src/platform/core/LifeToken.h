#pragma once
#include <cstdint>

namespace engine {

// A small shared flag that outlives the thing it describes. Every scene object and component
// holds one (a transform answers with its object's); weak references hold a count on it, so they can tell "destroyed"
// apart from "alive" after the target's memory is gone. Single-threaded by design: the engine runs on one thread, so
// the count needs no atomics.
class LifeToken {
public:
    static LifeToken* create() { return new LifeToken(); }

    bool alive() const { return alive_; }
    void markDead() { alive_ = false; }

    void retain() { ++count_; }
    void release() {
        if (--count_ == 0) delete this;
    }

private:
    LifeToken() = default;
    ~LifeToken() = default;

    uint32_t count_ = 1;  // the owner's own count
    bool alive_ = true;
};

// Owned by the tracked thing: marks the token dead and drops the owner's count on destruction.
class LifeTokenOwner {
public:
    LifeTokenOwner() : token_(LifeToken::create()) {}
    ~LifeTokenOwner() {
        token_->markDead();
        token_->release();
    }
    LifeTokenOwner(const LifeTokenOwner&) = delete;
    LifeTokenOwner& operator=(const LifeTokenOwner&) = delete;

    LifeToken* get() const { return token_; }
    void markDead() { token_->markDead(); }

private:
    LifeToken* token_;
};

}  // namespace engine
