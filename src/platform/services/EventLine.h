#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The fields of one recorded service call, written as JSON as they are added (no tree is built):
// `,"key":value` pieces that EventRecorder wraps into one object per line. Texts are escaped and
// cut to kMaxTextBytes, so a line stays small whatever a caller hands in.
class EventLine {
public:
    static constexpr size_t kMaxTextBytes = 256;

    EventLine& text(std::string_view key, std::string_view value);
    EventLine& whole(std::string_view key, int64_t value);
    EventLine& number(std::string_view key, double value);
    EventLine& flag(std::string_view key, bool value);

    const std::string& fields() const { return fields_; }

    // Appends `value` to `out` as a JSON string (quotes included), at most kMaxTextBytes of it.
    static void appendQuoted(std::string& out, std::string_view value);

private:
    void key(std::string_view name);
    std::string fields_;
};

}  // namespace engine
