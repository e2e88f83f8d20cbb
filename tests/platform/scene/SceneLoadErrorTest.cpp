// Bad scene files: each one fails with one message that names where the problem is, creates no
// object and runs no callback.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneFixture.h"

namespace pawmend::testing {
namespace {

// Feeds a table of broken scene texts, one at a time, through a real load from disk and checks
// both the message and that the App stays empty. Small builders wrap the broken part in an
// otherwise valid scene, so that each failure comes from the part under test. A row's description
// doubles as its printed form and as the source of its test name. Its fragments are searched for
// separately, so a row can leave out the temporary folder's path and any wording it does not care
// about.
struct BadScene {
    const char* what;
    std::string text;
    std::vector<std::string> fragments;  // each must be in the message
};

// {"name": "x", "objects": [<objects>]}
std::string scene(const std::string& objects, const std::string& extra = "") {
    // A non-empty `extra` must end in a comma and a space, since it is pasted straight in front of
    // "objects".
    return R"({"name": "x", )" + extra + R"("objects": [)" + objects + "]}";
}

// A "Machine" root with a child "Spray" that has one Probe with `fields`.
std::string spray(const std::string& fields) {
    // `fields` must hold at least one key and value without a trailing comma, because a comma
    // already precedes it. The object's path in messages is "Machine/Spray".
    return scene(R"({"name": "Machine", "children": [{"name": "Spray", "components": [{"type": "Probe", )" + fields +
                 "}]}]}");
}

// Opens `levels` objects inside each other and then closes them all, the innermost with an empty
// child list. The table asks for 65, one more than the 64 its message allows. In JSON terms that
// is 2 + 2 * 65 = 132 levels, below the 256 of the parser's own message, so the object limit is
// the one that is met.
std::string nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return scene(text);
}

// Ten copies of the next template, seven levels down: ten million objects.
std::string templateBomb() {
    // T0 to T6 each hold ten uses of the next template and T7 is a single leaf. The text has only
    // 70 such uses, yet expanding it would make 1 + 10 + 100 and so on up to 10,000,000, which is
    // 11,111,111 objects. The load has to stop on size, as no template here contains itself.
    std::string templates = R"("templates": {)";
    for (int level = 0; level < 7; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"template": "T)" + std::to_string(level + 1) + "\"}";
        // Each entry ends in a comma because another always follows; T7 below is the last one and
        // closes the section.
        templates += "\"T" + std::to_string(level) + R"(": {"name": "A", "children": [)" + children + "]}, ";
    }
    templates += R"("T7": {"name": "Leaf"}}, )";
    return scene(R"({"template": "T0"})", templates);
}

const std::vector<BadScene>& badScenes() {
    static const std::vector<BadScene> cases = {
        {"a value of the wrong type",
         spray(R"("speed": "fast")"),
         {R"(x.json: object "Machine/Spray", component "Probe", field "speed": expected a number, got "fast")"}},
        {"an unknown component type",
         scene(R"({"name": "A", "components": [{"type": "Blinkr"}]})"),
         {R"(object "A": unknown component type "Blinkr")"}},
        {"an unknown field", spray(R"("sped": 1)"), {R"(component "Probe": unknown field "sped")"}},
        {"a fraction for an int", spray(R"("count": 2.5)"), {R"(field "count")", "expected a whole number, got 2.5"}},
        {"an int out of range", spray(R"("count": 3000000000)"), {"from -2147483648 to 2147483647, got 3000000000"}},
        {"a float out of range", spray(R"("speed": 1e300)"), {"within the range of a float"}},
        {"a number for a bool", spray(R"("flag": 1)"), {R"(field "flag")", "expected true or false, got 1"}},
        {"a short vector", spray(R"("offset": [1, 2])"), {R"(field "offset")", "array of 3 numbers"}},
        {"a bad colour", spray(R"("colour": "#12345g")"), {R"(field "colour")", R"(got "#12345g")"}},
        {"an unknown enum name", spray(R"("mode": "Walk")"), {R"(expected one of "Idle", "Run", "Stop", got "Walk")"}},
        {"a bad list element",
         spray(R"("numbers": [1, "two"])"),
         {R"(field "numbers")", R"(element 1: expected a whole number, got "two")"}},
        {"a non-list for a list", spray(R"("numbers": 3)"), {"expected a list"}},
        {"an unknown path",
         spray(R"("target": "Machine/Nozzle")"),
         {R"(field "target")", R"(no object has the path "Machine/Nozzle")"}},
        {"an ambiguous path",
         scene(R"({"name": "A", "components": [{"type": "Probe", "target": "B/C"}]},
                  {"name": "B", "children": [{"name": "C"}, {"name": "C"}]})"),
         {R"(the path "B/C" is ambiguous: 2 objects there are named "C")"}},
        {"a malformed path", spray(R"("target": "Machine//Spray")"), {R"(got "Machine//Spray")"}},
        {"a relative path outside a template", spray(R"("target": "./Spray")"), {"only allowed inside a template"}},
        {"a named component the object lacks",
         spray(R"("peer": {"path": "Machine", "component": "Probe"})"),
         {R"(field "peer")", R"(object "Machine" has no component "Probe")"}},
        {"a reference to an object without components",
         spray(R"("any": "Machine")"),
         {R"(object "Machine" has no components)"}},
        {"an unknown component type in a reference",
         spray(R"("peer": {"path": "Machine", "component": "Nope"})"),
         {R"(unknown component type "Nope")"}},
        {"a component type on an object reference",
         spray(R"("target": {"path": "Machine", "component": "Probe"})"),
         {R"(unknown key "component" in a reference)"}},
        {"a named component of the wrong type (found while building)",
         scene(R"({"name": "A", "components": [{"type": "Probe", "peer": {"path": "B", "component": "Marker"}}]},
                  {"name": "B", "components": [{"type": "Marker"}]})"),
         {R"(object "A", component "Probe", field "peer": component "Marker" of object "B" is not a pawmend::testing::Probe)"}},
        {"no component that fits (found while building)",
         scene(R"({"name": "A", "components": [{"type": "Probe", "peers": ["A", "B"]}]},
                  {"name": "B", "components": [{"type": "Marker"}]})"),
         {R"(field "peers": element 1: object "B" has no component that is a pawmend::testing::Probe)"}},
        {"a direct template cycle",
         scene(R"({"template": "Loop"})", R"("templates": {"Loop": {"template": "Loop"}}, )"),
         {R"(template "Loop": template cycle: Loop -> Loop)"}},
        {"an indirect template cycle",
         scene(
             R"({"template": "A"})",
             R"("templates": {"A": {"name": "A", "children": [{"template": "B"}]}, "B": {"name": "B", "children": [{"template": "A"}]}}, )"),
         {"template cycle: A -> B -> A"}},
        {"an unknown template",
         scene(R"({"name": "Root", "children": [{"template": "Lamp"}]})"),
         {R"(object "Root": unknown template "Lamp")"}},
        {"an override of a component the template lacks",
         scene(R"({"template": "Lamp", "overrides": [{"object": "Bulb", "component": "Probe", "speed": 2}]})",
               R"("templates": {"Lamp": {"name": "Lamp", "children": [{"name": "Bulb"}]}}, )"),
         {R"(object "Lamp/Bulb": "overrides": the object has no component "Probe")"}},
        {"overrides without a template",
         scene(R"({"name": "A", "overrides": []})"),
         {R"("overrides" needs a "template")"}},
        {"a truncated file",
         R"({"name": "x", "objects": [{"name": "A")",
         {"x.json: line 1, column 39 (a key of /objects/0):", "unexpected end of input"}},
        {"a syntax error",
         "{\n  \"name\": \"x\",\n  \"objects\": [}\n",
         {"x.json: line 3, column 15 (/objects/0): syntax error"}},
        {"an empty file", "", {"x.json: line 1, column 1 (the top level):", "unexpected end of input"}},
        {"a duplicate key", scene(R"({"name": "A", "name": "B"})"), {R"(duplicate key "name" in /objects/0)"}},
        {"absurd nesting", std::string(100000, '['), {"nesting deeper than 256 levels"}},
        {"too deep an object tree", nested(65), {"objects nest deeper than 64 levels"}},
        {"a template bomb", templateBomb(), {"the scene is too large"}},
        {"an unknown top-level key",
         R"({"name": "x", "objects": [], "voices": {}})",
         {R"(unknown top-level key "voices")"}},
        {"no name", R"({"objects": []})", {"the scene has no \"name\""}},
        {"no objects", R"({"name": "x"})", {"the scene has no \"objects\""}},
        {"not an object", "[1, 2]", {"expected a JSON object"}},
        {"an unknown object key", scene(R"({"name": "A", "colour": 1})"), {R"(object "A": unknown key "colour")"}},
        {"an object without a name", scene(R"({"tag": "Player"})"), {R"(an object needs a "name")"}},
        {"a name with a slash", scene(R"({"name": "A/B"})"), {R"("name": expected a non-empty name without '/')"}},
        {"a layer out of range",
         scene(R"({"name": "A", "layer": 40})"),
         {R"(object "A": "layer": expected a layer from 0 to 31, got 40)"}},
        {"a bad scale", scene(R"({"name": "A", "scale": "big"})"), {"expected a number or an array of 3 numbers"}},
        {"a kept child",
         scene(R"({"name": "A", "children": [{"name": "B", "keep": true}]})"),
         {R"(object "A/B": only root objects can be kept across scene loads)"}},
        {"a component without a type",
         scene(R"({"name": "A", "components": [{"speed": 1}]})"),
         {"a component needs \"type\""}},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadScene. Without it a parameter would be printed as raw bytes.
void PrintTo(const BadScene& bad, std::ostream* out) { *out << bad.what; }

// The leading colons are needed: inside pawmend::testing a plain `testing` would mean this
// namespace and not GoogleTest's. Each row runs as a test of its own, with a fresh App and an
// emptied event list.
class SceneLoadErrorTest : public SceneFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneLoadErrorTest, FailsWithOneMessageAndCreatesNothing) {
    const BadScene& bad = GetParam();
    const std::string error = loadText(bad.text);
    // A load that fails without any text comes back from loadText() as "(no message)", so it
    // passes this line and is caught by the fragment search below. An empty string means that the
    // bad scene loaded, and the remaining checks would be pointless.
    ASSERT_FALSE(error.empty()) << bad.what;
    for (const std::string& fragment : bad.fragments) {
        // The order of the fragments is not checked, only that each occurs somewhere in the
        // message.
        EXPECT_NE(error.find(fragment), std::string::npos)
            << bad.what << "\n  message: " << error << "\n  missing: " << fragment;
    }
    // Holds even for the row whose scene text itself spans several lines.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(app.objectCount(), 0u) << bad.what;
    EXPECT_EQ(app.componentCount(), 0u) << bad.what;
    EXPECT_TRUE(sceneEvents().empty()) << bad.what;
    // The App is new for each row, so a current scene could only come from the load that failed.
    EXPECT_FALSE(scenes().hasCurrentScene());
    frames(2);  // nothing half-made is left to run
    EXPECT_TRUE(sceneEvents().empty()) << bad.what;
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SceneLoadErrorTest, ::testing::ValuesIn(badScenes()),
                         [](const ::testing::TestParamInfo<BadScene>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces and punctuation are dropped: "a bad colour"
                             // becomes "abadcolour". Names must also be unique, so two
                             // descriptions may not differ in spaces or punctuation alone.
                             std::string name;
                             for (const char* c = param.param.what; *c; ++c) {
                                 // The cast matters because std::isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace pawmend::testing
