// A class's own load-time checks: run once references are resolved, before any callback; a
// problem fails the load with the usual message and leaves nothing behind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/SceneFixture.h"

namespace pawmend::testing {
namespace {

// Needs at least one target, and every target needs a child.
class Flock final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Flock>& info) {
        // The function returns the problem text, or an empty string when the component is sound.
        // That text becomes the end of the load error, after the file, object, component and the
        // field name given here.
        info.field("targets", &Flock::targets).check("targets", [](const Flock& flock) -> std::string {
            if (flock.targets.empty()) return "needs at least one target";
            for (const auto& target : flock.targets) {
                // A null reference is passed over, so only a target that exists can fail here.
                // With "Nest" and "Perch" as targets, "Nest" passes because of its child "Egg",
                // and "Perch" gives the message.
                if (target && target->transform().childCount() == 0) return "\"" + target->path() + "\" has no child";
            }
            return "";
        });
    }
    std::vector<engine::Ref<engine::SceneObject>> targets;

protected:
    // Leaves a trace in the shared event list, which is how the tests tell whether callbacks ran.
    void onCreated() override { sceneEvents().push_back("created " + object().path()); }
};

class SceneLoadCheckTest : public SceneFixture {
protected:
    SceneLoadCheckTest() { app.classes().add<Flock>("Flock"); }
};

TEST_F(SceneLoadCheckTest, AFailedCheckFailsTheLoadWithFileObjectComponentAndField) {
    const std::string text = R"({"name": "x", "objects": [
        {"name": "Birds", "components": [{"type": "Flock", "targets": ["Nest", "Perch"]}]},
        {"name": "Nest", "children": [{"name": "Egg"}]},
        {"name": "Perch"}]})";
    // Both calls use the name x.json, so the path that write() returns is the one the message
    // starts with.
    EXPECT_EQ(loadText(text),
              write("x.json", text) + R"(: object "Birds", component "Flock", field "targets": "Perch" has no child)");
    EXPECT_EQ(app.objectCount(), 0u);
    EXPECT_TRUE(sceneEvents().empty());
}

TEST_F(SceneLoadCheckTest, TheCheckSeesResolvedReferencesAndPassingLoads) {
    // With no "targets" key the list stays empty, and the check still runs and fails the load.
    EXPECT_NE(loadText(R"({"name": "x", "objects": [{"name": "Birds", "components": [{"type": "Flock"}]}]})"), "");
    EXPECT_EQ(loadText(R"({"name": "x", "objects": [
        {"name": "Birds", "components": [{"type": "Flock", "targets": ["Nest"]}]},
        {"name": "Nest", "children": [{"name": "Egg"}]}]})",
                       "y.json"),
              "");
    // Exactly one event: the failed load before this one added none.
    EXPECT_EQ(sceneEvents(), std::vector<std::string>{"created Birds"});
}

}  // namespace
}  // namespace pawmend::testing
