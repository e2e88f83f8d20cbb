#pragma once
#include <map>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace engine {

// A store that lives only as long as the process: tests and runs without a data directory.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<int32_t> getInt(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void setInt(std::string_view key, int32_t value) override { values_[std::string(key)] = value; }
    void remove(std::string_view key) override {
        auto it = values_.find(key);
        if (it != values_.end()) values_.erase(it);
    }
    using KeyValueStore::getInt;

private:
    std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace engine
