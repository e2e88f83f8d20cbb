/*
 * Turns JSON values into typed scene field values and words the error when a value does not fit.
 * readField sends a field's single value, or each element of its list in turn, to readElement,
 * which switches on the field's kind and relies on the same small readers that other code can call
 * directly. A reader that returns false has filled the error and may have left its output half
 * written, so the output counts only after true. References are checked for form and component
 * type alone: they stay path segments with an anchor, and no object is looked up.
 */
#include "platform/scene/FieldValueReader.h"
#include "platform/core/PrintableText.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"

namespace engine::scene_values {

namespace {

using nlohmann::json;

// The number of bytes of a value's text that describe shows before "...", so that a long string
// does not swamp the message.
constexpr size_t kMaxDescribed = 40;

// Returns false in every case, so a reader can word its error and fail in one return statement. It
// replaces whatever `error` held.
bool expected(std::string what, const json& value, std::string& error) {
    error = "expected " + std::move(what) + ", got " + describe(value);
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" (when `allowAlpha`), as floats from 0 to 1; alpha defaults to 1.
bool readHexColour(const std::string& text, bool allowAlpha, vec4& out) {
    // Only lengths 7 and 9 get past this line. Both are odd, so after the '#' the digits come in
    // pairs and text[channel * 2 + 2] below exists for every channel.
    if (text.size() != 7 && !(allowAlpha && text.size() == 9)) return false;
    if (text[0] != '#') return false;
    out = vec4(1.0f);
    // "#ff8000" runs three times: ff is 255 and gives 1.0, 80 is 128 and gives about 0.502, 00
    // gives 0. The fourth component keeps the 1 set above unless the text has nine characters.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = hexDigit(text[channel * 2 + 1]);
        const int low = hexDigit(text[channel * 2 + 2]);
        if (high < 0 || low < 0) return false;
        out[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return true;
}

// Takes an array of exactly N numbers. It gives no message, because callers word one that names
// all the forms they accept. A bad element stops the loop with the earlier ones already stored:
// [1, 2, "x"] leaves the first two components of `out` changed.
template <int N>
bool readNumbers(const json& value, glm::vec<N, float>& out) {
    if (!value.is_array() || value.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        std::string ignored;
        if (!readFloat(value[static_cast<size_t>(i)], out[i], ignored)) return false;
    }
    return true;
}

// For the names Red and Blue this gives: one of "Red", "Blue".
std::string enumChoices(const FieldDescriptor& field) {
    std::string text;
    for (const auto& [name, number] : field.enumValues) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text.empty() ? "a name (this enumeration has none)" : "one of " + text;
}

// Null means a reference to nothing, a string is a path, and an object holds a "path". Only
// component fields may add "component"; for object and transform fields that key counts as
// unknown.
bool readReference(const json& value, const FieldDescriptor& field, const ClassRegistry& classes, int anchor,
                   SceneReference& out, std::string& error) {
    const bool componentField = field.kind == FieldKind::ComponentRef;
    const char* what =
        componentField ? "an object path, {\"path\": ..., \"component\": ...} or null" : "an object path or null";
    if (value.is_null()) {
        out.none = true;
        return true;
    }
    if (value.is_string()) return readPath(value.get_ref<const std::string&>(), anchor, out, error);
    if (!value.is_object()) return expected(what, value, error);
    // The loop only notes where the two values are, so the keys may come in either order and the
    // path is still read first.
    const json* path = nullptr;
    const json* component = nullptr;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() == "path") {
            path = &it.value();
        } else if (it.key() == "component" && componentField) {
            component = &it.value();
        } else {
            error = "unknown key " + quotedText(it.key()) + " in a reference (expected " + what + ")";
            return false;
        }
    }
    if (!path || !path->is_string()) {
        error = "a reference object needs \"path\": an object path";
        return false;
    }
    if (!readPath(path->get_ref<const std::string&>(), anchor, out, error)) return false;
    if (component) {
        if (!component->is_string()) return expected("a component type name", *component, error);
        const std::string& typeName = component->get_ref<const std::string&>();
        // The type name is resolved during reading, so a misspelt one fails here with its name
        // instead of surfacing when the reference is used.
        out.component = classes.find(typeName);
        if (!out.component) {
            error = "unknown component type " + quotedText(typeName);
            return false;
        }
    }
    return true;
}

// Reads one value, a whole field or one list element. Each case reads into a local first, so `out`
// is assigned only once the value has been accepted.
bool readElement(const json& value, const FieldDescriptor& field, const ClassRegistry& classes, int anchor,
                 SceneValue& out, std::string& error) {
    switch (field.kind) {
        case FieldKind::Bool: {
            bool b = false;
            if (!readBool(value, b, error)) return false;
            out = b;
            return true;
        }
        case FieldKind::Literal: {
            // A whole number stays whole (an integer parameter takes it); any other number is a float.
            if (value.is_string()) {
                out = value.get<std::string>();
                return true;
            }
            if (!value.is_number()) return expected("a literal (a number or a string)", value, error);
            int whole = 0;
            std::string notWhole;
            // The float test is needed because readInt also takes 2.0: as it stands, 2 is stored
            // as an int and 2.0 as a float. A whole number too large for an int, such as
            // 3000000000, falls through and becomes a float.
            if (!value.is_number_float() && readInt(value, whole, notWhole)) {
                out = whole;
                return true;
            }
            float f = 0.0f;
            if (!readFloat(value, f, error)) return false;
            out = f;
            return true;
        }
        case FieldKind::Int: {
            int i = 0;
            if (!readInt(value, i, error)) return false;
            out = i;
            return true;
        }
        case FieldKind::Float: {
            float f = 0.0f;
            if (!readFloat(value, f, error)) return false;
            out = f;
            return true;
        }
        case FieldKind::String: {
            std::string s;
            if (!readString(value, s, error)) return false;
            out = std::move(s);
            return true;
        }
        case FieldKind::Vec2: {
            vec2 v{0.0f};
            if (!readNumbers<2>(value, v)) return expected("an array of 2 numbers", value, error);
            out = v;
            return true;
        }
        case FieldKind::Vec3: {
            vec3 v{0.0f};
            vec4 colour{1.0f};
            // Alpha is not allowed, as three components have no place for it. "#rrggbbaa"
            // therefore fails here, and readNumbers then refuses the string, which leads to the
            // error.
            if (value.is_string() && readHexColour(value.get_ref<const std::string&>(), false, colour)) {
                v = vec3(colour);
            } else if (!readNumbers<3>(value, v)) {
                return expected("an array of 3 numbers or a colour \"#rrggbb\"", value, error);
            }
            out = v;
            return true;
        }
        case FieldKind::Vec4: {
            vec4 v{0.0f};
            // A bad colour text may leave `v` partly filled, but readNumbers refuses any string,
            // so that `v` is never stored.
            if (!(value.is_string() && readHexColour(value.get_ref<const std::string&>(), true, v)) &&
                !readNumbers<4>(value, v)) {
                return expected("an array of 4 numbers or a colour \"#rrggbb\" / \"#rrggbbaa\"", value, error);
            }
            out = v;
            return true;
        }
        case FieldKind::Enum: {
            // Names must match exactly, including case. The underlying number is not accepted in
            // place of a name.
            if (value.is_string()) {
                for (const auto& [name, number] : field.enumValues) {
                    if (name == value.get_ref<const std::string&>()) {
                        out = number;
                        return true;
                    }
                }
            }
            return expected(enumChoices(field), value, error);
        }
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef: {
            SceneReference reference;
            if (!readReference(value, field, classes, anchor, reference, error)) return false;
            out = std::move(reference);
            return true;
        }
    }
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added later. Until it gets a case, such a kind ends here with an error.
    error = "this field's kind cannot be read";
    return false;
}

}  // namespace

bool readField(const json& value, const FieldDescriptor& field, const ClassRegistry& classes, int anchor,
               SceneFieldValue& out, std::string& error) {
    // Keeps a pointer to the descriptor, which must therefore outlive `out`. The clear lets a
    // caller reuse the same object, and a field that is not a list is held as a list of one.
    out.field = &field;
    out.elements.clear();
    if (!field.isList) {
        out.elements.emplace_back();
        return readElement(value, field, classes, anchor, out.elements.back(), error);
    }
    if (!value.is_array()) return expected("a list (an array)", value, error);
    // An empty array is valid and gives an empty list.
    out.elements.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!readElement(value[i], field, classes, anchor, out.elements[i], error)) {
            // Puts the position in front of the inner message, for example: element 2: expected a
            // number, got true.
            error = "element " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

bool readBool(const json& value, bool& out, std::string& error) {
    if (!value.is_boolean()) return expected("true or false", value, error);
    out = value.get<bool>();
    return true;
}

bool readInt(const json& value, int& out, std::string& error) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    const std::string range = "a whole number from " + std::to_string(kMin) + " to " + std::to_string(kMax);
    // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer is
    // true for those as well, so they are handled first. The comparison is made before the cast:
    // 2147483648 is refused instead of turning negative.
    if (value.is_number_unsigned()) {
        const auto u = value.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(kMax)) return expected(range, value, error);
        out = static_cast<int>(u);
        return true;
    }
    if (value.is_number_integer()) {
        const auto i = value.get<json::number_integer_t>();
        if (i < kMin || i > kMax) return expected(range, value, error);
        out = static_cast<int>(i);
        return true;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 counts as whole and 3.5 does not. NaN fails this test, since it differs from itself,
        // and an infinity fails the range test below. A double holds both int limits exactly, so
        // that comparison is exact too.
        if (std::floor(d) != d) return expected("a whole number", value, error);
        if (d < kMin || d > kMax) return expected(range, value, error);
        out = static_cast<int>(d);
        return true;
    }
    return expected("a whole number", value, error);
}

bool readFloat(const json& value, float& out, std::string& error) {
    if (!value.is_number()) return expected("a number", value, error);
    const double d = value.get<double>();
    // Tested as a double, before narrowing, because converting a value outside the float range is
    // undefined. The limit is about 3.4e38, so 1e39 is refused.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        return expected("a number within the range of a float", value, error);
    }
    out = static_cast<float>(d);
    return true;
}

bool readString(const json& value, std::string& out, std::string& error) {
    if (!value.is_string()) return expected("a string", value, error);
    out = value.get_ref<const std::string&>();
    return true;
}

bool readVec3(const json& value, vec3& out, std::string& error) {
    if (!readNumbers<3>(value, out)) return expected("an array of 3 numbers", value, error);
    return true;
}

// Unlike a four-component field, this also takes three numbers and sets alpha to 1: [1, 0.5, 0]
// gives (1, 0.5, 0, 1). Text may carry alpha as well, as "#rrggbbaa". Numbers in an array are not
// limited to 0 to 1.
bool readColour(const json& value, vec4& out, std::string& error) {
    const char* what = "a colour ([r, g, b, a] or \"#rrggbb\")";
    if (value.is_string()) {
        if (!readHexColour(value.get_ref<const std::string&>(), true, out)) return expected(what, value, error);
        return true;
    }
    // Filled apart from `out`, so an array with a bad element leaves the caller's colour
    // unchanged.
    vec4 colour(1.0f);
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return expected(what, value, error);
    for (size_t i = 0; i < value.size(); ++i) {
        std::string ignored;
        if (!readFloat(value[i], colour[static_cast<int>(i)], ignored)) return expected(what, value, error);
    }
    out = colour;
    return true;
}

bool readName(const json& value, std::string& out, std::string& error) {
    // The order matters: get_ref throws when the value is not a string, so the type is tested
    // first. A '/' is refused because readPath splits at it, and no path could then spell the
    // name.
    if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
        value.get_ref<const std::string&>().find('/') != std::string::npos) {
        return expected("a non-empty name without '/'", value, error);
    }
    out = value.get_ref<const std::string&>();
    return true;
}

// Splits a path into names. A leading "." ties it to `anchor`, where a negative number means there
// is none to tie it to. With anchor 4, "./Legs/FrontLeft" gives anchor 4 and the segments Legs and
// FrontLeft, while "Root/Child" gives anchor -1 and the segments Root and Child.
bool readPath(const std::string& text, int anchor, SceneReference& out, std::string& error) {
    out.written = text;
    out.segments.clear();
    out.anchor = -1;
    std::string_view rest = text;
    if (rest == "." || rest.rfind("./", 0) == 0) {
        if (anchor < 0) {
            error =
                "the relative path " + quotedText(text) + " is only allowed inside a template or a template instance";
            return false;
        }
        out.anchor = anchor;
        // "./Child" leaves "Child". Both "." and "./" leave nothing, but only "." is accepted as
        // the anchor itself.
        rest = rest.size() > 1 ? rest.substr(2) : std::string_view();
        if (rest.empty()) {
            if (text == ".") return true;  // the anchor itself
            error = "expected an object path such as \"./Child\", got " + quotedText(text);
            return false;
        }
    }
    while (true) {
        const size_t slash = rest.find('/');
        // Without a further slash the count is npos, which takes all that is left. Empty segments
        // catch "/A", "A//B" and the trailing slash of "A/", which comes round once more with
        // nothing left.
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            error = "expected an object path such as \"Root/Child\", got " + quotedText(text);
            return false;
        }
        out.segments.emplace_back(segment);
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

// Arrays and objects are only named, not written out, which keeps messages to one short line.
std::string describe(const json& value) {
    if (value.is_array()) return value.empty() ? "an empty array" : "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', true);  // non-ASCII as \u escapes: safe on any terminal
    // The opening quote of a string counts towards the 40 bytes, and a string cut here loses its
    // closing quote.
    if (text.size() > kMaxDescribed) {
        size_t cut = kMaxDescribed;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
        text = text.substr(0, cut) + "...";
    }
    return text;
}

}  // namespace engine::scene_values
