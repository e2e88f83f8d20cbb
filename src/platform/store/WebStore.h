#pragma once
#ifdef __EMSCRIPTEN__
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"

namespace engine {

class Log;

// The persistent store of the browser build: each key is one localStorage entry, named with a
// prefix so that other pages of the same origin do not collide, holding the value in decimal.
// Every read and write goes to localStorage, so a reload sees what was written. When the page
// may not use localStorage (storage disabled, some private modes) the values live in memory for
// this visit and a warning says so once.
class WebStore final : public KeyValueStore {
public:
    explicit WebStore(Log& log, std::string keyPrefix = "pawmend.");

    std::optional<int32_t> getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void remove(std::string_view key) override;
    using KeyValueStore::getInt;

    bool persistent() const { return persistent_; }

private:
    std::string entryName(std::string_view key) const;

    std::string keyPrefix_;
    bool persistent_;
    MemoryStore fallback_;
};

}  // namespace engine
#endif
