#ifdef __EMSCRIPTEN__
#include "platform/store/WebStore.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

#include "platform/log/Log.h"

namespace {

// localStorage may be missing or throw on access; every call is guarded.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(int, pawmendStorageUsable, (), {
    try {
        // Tests a real write, since the storage object can exist and still refuse one.
        const probe = '__pawmend_probe__';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// Returns the entry as a malloc'd UTF-8 string, or 0 when there is none.
// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(char*, pawmendStorageRead, (const char* name), {
    let text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(name));
    } catch (e) {
    }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, pawmendStorageWrite, (const char* name, const char* text), {
    try {
        // setItem throws when the quota is full; the entry then keeps its old value.
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
    } catch (e) {
    }
});
// clang-format on

// JavaScript, which the C++ formatter would mangle:
// clang-format off
EM_JS(void, pawmendStorageRemove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
    } catch (e) {
    }
});
// clang-format on

// The whole entry must be one decimal 32-bit integer; anything else reads as absent.
std::optional<int32_t> parseValue(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12abc" stops before the end and 2147483648 is out of range, so both read as absent.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

namespace engine {

WebStore::WebStore(Log& log, std::string keyPrefix)
    : keyPrefix_(std::move(keyPrefix)), persistent_(pawmendStorageUsable() != 0) {
    if (!persistent_) log.warning("localStorage is not available: progress is kept only until the page closes");
}

std::string WebStore::entryName(std::string_view key) const { return keyPrefix_ + std::string(key); }

std::optional<int32_t> WebStore::getInt(std::string_view key) const {
    if (!persistent_) return fallback_.getInt(key);
    // The temporary string lives until the end of this statement, long enough for the call to read
    // it.
    char* text = pawmendStorageRead(entryName(key).c_str());
    if (text == nullptr) return std::nullopt;
    std::optional<int32_t> value = parseValue(text);
    // The copy came from _malloc on the JavaScript side and belongs to this method. The parsed
    // number does not refer to it.
    std::free(text);
    return value;
}

void WebStore::setInt(std::string_view key, int32_t value) {
    if (!persistent_) return fallback_.setInt(key, value);
    pawmendStorageWrite(entryName(key).c_str(), std::to_string(value).c_str());
}

void WebStore::remove(std::string_view key) {
    if (!persistent_) return fallback_.remove(key);
    pawmendStorageRemove(entryName(key).c_str());
}

}  // namespace engine
#endif
