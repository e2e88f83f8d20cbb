#include "platform/scene/JsonReader.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Forwards every event to the library's document builder and adds the checks it lacks.
class CheckedDocumentBuilder {
public:
    CheckedDocumentBuilder(json& out, int maxDepth) : builder_(out, false), maxDepth_(maxDepth) {}

    bool null() { return value() && builder_.null(); }
    bool boolean(bool v) { return value() && builder_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && builder_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && builder_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return value() && builder_.number_float(v, text);
    }
    bool string(json::string_t& v) { return value() && builder_.string(v); }
    bool binary(json::binary_t& v) { return value() && builder_.binary(v); }

    bool start_object(std::size_t size) {
        if (!value() || !enter(false)) return false;
        return builder_.start_object(size);
    }
    bool key(json::string_t& k) {
        Level& level = levels_.back();
        if (!level.addKey(k)) return fail("duplicate key \"" + k + "\" in " + pointer(levels_.size() - 1));
        return builder_.key(k);
    }
    bool end_object() {
        levels_.pop_back();
        return builder_.end_object();
    }
    bool start_array(std::size_t size) {
        if (!value() || !enter(true)) return false;
        return builder_.start_array(size);
    }
    bool end_array() {
        levels_.pop_back();
        return builder_.end_array();
    }

    bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& ex) {
        std::string text = ex.what();
        const size_t bracket = text.find("] ");
        if (bracket != std::string::npos) text.erase(0, bracket + 2);
        static constexpr std::string_view kAt = "parse error at ";
        if (text.rfind(kAt, 0) == 0) {
            text.erase(0, kAt.size());  // "line 3, column 7: ..."
        } else {
            if (text.rfind("parse error: ", 0) == 0) text.erase(0, 13);
            text = "at byte " + std::to_string(position) + ": " + text;
        }
        return fail(text);
    }

    const std::string& error() const { return error_; }

private:
    // One open object or array. An object's keys are searched in a list while there are few
    // (the usual case, and cheap), in a hash set once there are many.
    struct Level {
        static constexpr size_t kFewKeys = 16;
        bool array = false;
        size_t nextIndex = 0;
        std::vector<std::string> keys;  // the last one is the key being read
        std::unordered_set<std::string> manyKeys;

        bool addKey(const std::string& k) {
            if (manyKeys.empty()) {
                if (std::find(keys.begin(), keys.end(), k) != keys.end()) return false;
                keys.push_back(k);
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
    bool enter(bool array) {
        if (static_cast<int>(levels_.size()) >= maxDepth_) {
            return fail("nesting deeper than " + std::to_string(maxDepth_) + " levels at " + pointer(levels_.size()));
        }
        levels_.emplace_back().array = array;
        return true;
    }
    // Where the parser is, as a JSON pointer ("/objects/0/children"), through the first `count` levels.
    std::string pointer(size_t count) const {
        std::string where;
        for (size_t i = 0; i < count && i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            where += "/";
            where += level.array ? std::to_string(level.nextIndex == 0 ? 0 : level.nextIndex - 1) : level.key();
        }
        return where.empty() ? "/" : where;
    }
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    int maxDepth_;
    std::vector<Level> levels_;
    std::string error_;
};

}  // namespace

bool readJson(std::string_view text, json& out, std::string& error, int maxDepth) {
    out = json();
    CheckedDocumentBuilder builder(out, maxDepth);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    if (ok && builder.error().empty()) return true;
    error = builder.error().empty() ? std::string("not valid JSON") : builder.error();
    out = json();
    return false;
}

}  // namespace engine
