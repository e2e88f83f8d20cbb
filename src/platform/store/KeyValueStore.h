#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent store: 32-bit integers under text keys that survive between runs of the app.
// Reads see every change at once; a store may keep changes in memory until `commit`, which makes
// all of them durable together (the App commits once at the end of every frame, and when it ends).
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<int32_t> getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void remove(std::string_view key) = 0;
    // Writes the changes made since the last commit, all or none of them; nothing when there are none.
    virtual void commit() {}

    int32_t getInt(std::string_view key, int32_t fallback) const { return getInt(key).value_or(fallback); }
    bool has(std::string_view key) const { return getInt(key).has_value(); }
};

}  // namespace engine
