#include "platform/scene/JsonReader.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/PrintableText.h"

namespace engine {

namespace {

using nlohmann::json;

// Forwards every event to the library's document builder and adds the checks it lacks.
class CheckedDocumentBuilder {
public:
    CheckedDocumentBuilder(json& out, int maxDepth) : builder_(out, false), maxDepth_(maxDepth) {}

    bool null() { return value() && valueRead() && builder_.null(); }
    bool boolean(bool v) { return value() && valueRead() && builder_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && valueRead() && builder_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && valueRead() && builder_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return value() && valueRead() && builder_.number_float(v, text);
    }
    bool string(json::string_t& v) { return value() && valueRead() && builder_.string(v); }
    bool binary(json::binary_t& v) { return value() && valueRead() && builder_.binary(v); }

    bool start_object(std::size_t size) {
        if (!value() || !enter(false)) return false;
        return builder_.start_object(size);
    }
    bool key(json::string_t& k) {
        Level& level = levels_.back();
        if (!level.addKey(k)) return fail("duplicate key " + quotedText(k) + " in " + pointer(levels_.size() - 1));
        level.readingValue = true;
        return builder_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return valueRead() && builder_.end_object();
    }
    bool start_array(std::size_t size) {
        if (!value() || !enter(true)) return false;
        return builder_.start_array(size);
    }
    bool end_array() {
        levels_.pop_back();
        return valueRead() && builder_.end_array();
    }

    // The library's message without the text it quotes (the token it read, which may be part of
    // a secret), placed by line and column and by where in the document it is.
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& ex) {
        std::string text = ex.what();
        const size_t bracket = text.find("] ");
        if (bracket != std::string::npos) text.erase(0, bracket + 2);
        for (const std::string& quoting : {"; last read: '" + lastToken + "'", " parsing '" + lastToken + "'"}) {
            const size_t at = text.find(quoting);
            if (at != std::string::npos) text.erase(at, quoting.size());
        }
        static constexpr std::string_view kAt = "parse error at ";
        static constexpr std::string_view kParseError = "parse error: ";
        if (text.starts_with(kAt)) {
            text.erase(0, kAt.size());  // "line 3, column 7: ..."
        } else {
            if (text.starts_with(kParseError)) text.erase(0, kParseError.size());
            text = place(position) + ": " + text;
        }
        const size_t colon = text.find(": ");
        if (colon != std::string::npos) text.insert(colon, " (" + where() + ")");
        return fail(text);
    }

    // "line L, column C" of byte `position` (the library counts both from 1; a position is the
    // number of bytes read, so the byte it stopped at is the one before).
    std::string place(std::size_t position) const {
        size_t line = 1;
        size_t column = 1;
        const size_t end = std::min(position, text_.size());
        for (size_t i = 0; i + 1 < end; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    void setText(std::string_view text) { text_ = text; }

    const std::string& error() const { return error_; }

private:
    // One open object or array. An object's keys are searched in a list while there are few
    // (the usual case, and cheap), in a hash set once there are many.
    struct Level {
        static constexpr size_t kFewKeys = 16;
        bool array = false;
        bool readingValue = false;  // an object's: after a key, until its value is read
        size_t nextIndex = 0;
        std::vector<std::string> keys;  // the last one is the key being read
        std::unordered_set<std::string> manyKeys;

        bool addKey(const std::string& k) {
            if (manyKeys.empty()) {
                if (std::find(keys.begin(), keys.end(), k) != keys.end()) return false;
                keys.push_back(k);
                // The 17th key copies the whole list into the set, which detects duplicates from
                // then on. `keys` still grows, because key() reads its last entry.
                if (keys.size() > kFewKeys) manyKeys.insert(keys.begin(), keys.end());
                return true;
            }
            if (!manyKeys.insert(k).second) return false;
            keys.push_back(k);
            return true;
        }
        const std::string& key() const {
            static const std::string kNone;
            return keys.empty() ? kNone : keys.back();
        }
    };

    bool value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().nextIndex;
        return true;
    }
    // A value of the innermost object or array is complete: an object reads a key next.
    bool valueRead() {
        if (!levels_.empty()) levels_.back().readingValue = false;
        return true;
    }
    bool enter(bool array) {
        if (static_cast<int>(levels_.size()) >= maxDepth_) {
            return fail("nesting deeper than " + std::to_string(maxDepth_) + " levels at " + pointer(levels_.size()));
        }
        levels_.emplace_back().array = array;
        return true;
    }
    // Where the parser is, as a JSON pointer ("/objects/0/children"), through the first `count`
    // levels; its keys made printable.
    std::string pointer(size_t count) const {
        std::string where;
        for (size_t i = 0; i < count && i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            where += "/";
            where += level.array ? std::to_string(level.nextIndex == 0 ? 0 : level.nextIndex - 1)
                                 : printableText(level.key().substr(0, 64));
        }
        return where.empty() ? "/" : where;
    }
    // The value or key being read when the text went wrong: "/ads/sdkKey", "a key of /ads", "the
    // top level".
    std::string where() const {
        if (levels_.empty()) return "the top level";
        const Level& inner = levels_.back();
        if (!inner.array && !inner.readingValue) return "a key of " + pointer(levels_.size() - 1);
        return pointer(levels_.size());
    }
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    int maxDepth_;
    std::string_view text_;
    std::vector<Level> levels_;
    std::string error_;
};

}  // namespace

bool readJson(std::string_view text, json& out, std::string& error, int maxDepth) {
    out = json();
    // The library's reader stops at a NUL byte as at the end, so text after one would be passed over.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        CheckedDocumentBuilder counter(out, maxDepth);
        counter.setText(text);
        error = counter.place(nul + 1) + ": a NUL byte, which JSON text never holds";
        return false;
    }
    CheckedDocumentBuilder builder(out, maxDepth);
    builder.setText(text);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    if (ok && builder.error().empty()) return true;
    error = builder.error().empty() ? std::string("not valid JSON") : builder.error();
    out = json();
    return false;
}

}  // namespace engine
