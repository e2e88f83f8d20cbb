// Good scene files: every kind of field value, references, templates and the creation order.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/scene/SceneFixture.h"

namespace pawmend::testing {
namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;
using engine::vec4;

// Loads scenes from a data file or from inline JSON and checks the live objects that come out.
// Objects are looked up by slash-separated path, and their Probe and Marker components carry the
// values under test. loadText returns the error text, so comparing it with an empty string proves
// the load worked and prints the reason when it did not. The components also append their
// callbacks to the shared sceneEvents() log, which the order test reads.
class SceneLoadTest : public SceneFixture {};

// Allows 0.0001 on each axis, so 89.99995 passes for 90. EXPECT_NEAR does not stop the loop, so
// one call can report all three axes.
void expectNear(vec3 actual, vec3 expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
}

TEST_F(SceneLoadTest, SetsFieldsOfEveryKind) {
    std::string error;
    ASSERT_TRUE(scenes().loadFileNow(PAWMEND_TEST_DATA_DIR "/scenes/all_kinds.json", &error)) << error;
    EXPECT_EQ(scenes().currentSceneName(), "all kinds");
    // The scene was loaded by path, with no build list open, so it has no index.
    EXPECT_EQ(scenes().currentBuildIndex(), -1);

    SceneObject* machine = app.findObject("Machine");
    SceneObject* spray = app.findObject("Machine/Spray");
    SceneObject* later = app.findObject("Later");
    ASSERT_TRUE(machine && spray && later);
    EXPECT_EQ(machine->tag(), "Player");
    EXPECT_EQ(machine->layer(), 9);
    expectNear(machine->transform().localPosition(), {1, 2, 3});
    expectNear(machine->transform().localEulerAngles(), {0, 90, 0});
    expectNear(machine->transform().localScale(), {2, 2, 2});
    EXPECT_FALSE(spray->activeSelf());
    // These are local values: the parent's scale of 2 is not multiplied in, which would give {2,
    // 4, 6}.
    expectNear(spray->transform().localScale(), {1, 2, 3});

    Probe* probe = machine->getComponent<Probe>();
    Probe* sprayProbe = spray->getComponent<Probe>();
    Probe* laterProbe = later->getComponent<Probe>();
    ASSERT_TRUE(probe && sprayProbe && laterProbe);
    // Being disabled does not keep a component from getting its fields, as the checks below show.
    EXPECT_FALSE(probe->enabled());
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, -7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "héllo");
    EXPECT_EQ(probe->size, vec2(1, 2));
    EXPECT_EQ(probe->offset, vec3(3, 4, 5));
    // Channels are bytes divided by 255, so 128 gives about 0.502 and 64 gives an alpha of about
    // 0.251. The comparison is exact, so the loader has to arrive at the same floats.
    EXPECT_EQ(probe->colour, vec4(1.0f, 128.0f / 255.0f, 0.0f, 64.0f / 255.0f));
    EXPECT_EQ(probe->mode, ProbeMode::Run);
    EXPECT_EQ(probe->target.get(), spray);
    EXPECT_EQ(probe->pivot.get(), &spray->transform());
    EXPECT_EQ(probe->peer.get(), sprayProbe);
    EXPECT_EQ(probe->any.get(), probe) << "the named component, not the Marker before it";
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 300}));
    ASSERT_EQ(probe->colours.size(), 2u);
    EXPECT_EQ(probe->colours[0], vec4(0, 0, 0, 1));
    EXPECT_EQ(probe->colours[1], vec4(0.5f, 0.5f, 0.5f, 1));
    ASSERT_EQ(probe->targets.size(), 3u);
    EXPECT_EQ(probe->targets[0].get(), machine);
    // An empty entry keeps its place in the list, so the entries after it do not shift down.
    EXPECT_EQ(probe->targets[1].get(), nullptr);
    EXPECT_EQ(probe->targets[2].get(), later) << "a reference forward to a later object";
    ASSERT_EQ(probe->peers.size(), 2u);
    EXPECT_EQ(probe->peers[0].get(), sprayProbe);
    EXPECT_EQ(probe->peers[1].get(), laterProbe);
    EXPECT_FLOAT_EQ(sprayProbe->speed, 4.0f);
}

// The field's type decides what fits. `peer` is a Ref<Probe>, so B's Marker is passed over, while
// `any` is a Ref<Component>, which the Marker already satisfies. For such a loose field the order
// of the components array matters.
TEST_F(SceneLoadTest, PathOnlyComponentReferencePicksTheFirstComponentThatFits) {
    ASSERT_EQ(loadText(R"({"name": "refs", "objects": [
        {"name": "A", "components": [{"type": "Probe", "target": "B", "peer": "B", "any": "B"}]},
        {"name": "B", "components": [{"type": "Marker"}, {"type": "Probe", "label": "b"}]}]})"),
              "");
    Probe* a = componentAt<Probe>("A");
    ASSERT_TRUE(a && a->peer && a->any);
    EXPECT_EQ(a->peer->label, "b") << "the Probe, skipping the Marker";
    EXPECT_EQ(a->any.get(), app.findObject("B")->getComponent<Marker>()) << "any component fits: the first";
}

// A logs target=B although B comes last in the file, so references are linked before the first
// callback. Each component is created and then enabled before the next one starts, which puts A's
// Marker after "enabled A", and children come before the next sibling. Off is created but not
// enabled, and Hidden gets no callback while it is inactive.
TEST_F(SceneLoadTest, CallbacksRunObjectByObjectAfterEveryFieldAndReferenceIsSet) {
    ASSERT_EQ(loadText(R"({"name": "order", "objects": [
        {"name": "A", "components": [{"type": "Probe", "target": "B"}, {"type": "Marker"}],
         "children": [{"name": "A1", "components": [{"type": "Probe"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Off", "components": [{"type": "Probe", "enabled": false}]},
        {"name": "B", "components": [{"type": "Probe", "target": "A/A1"}]}]})"),
              "");
    EXPECT_EQ(sceneEvents(),
              (std::vector<std::string>{"created A target=B", "enabled A", "created marker A", "created A/A1",
                                        "enabled A/A1", "created Off", "created B target=A/A1", "enabled B"}));
    // Emptied so that the next comparison sees only what the activation causes.
    sceneEvents().clear();
    app.findObject("Hidden")->setActive(true);
    EXPECT_EQ(sceneEvents(), (std::vector<std::string>{"created Hidden", "enabled Hidden"}));
}

// Five lamps come from one template: Porch, Lamp, Street/West, Street/East and Bright. Template
// values are laid down first and overrides go on top, so the checks follow single fields through
// those layers and make sure that no copy shares state with another.
TEST_F(SceneLoadTest, TemplateInstancesTakeOverridesAndPointAtTheirOwnCopies) {
    ASSERT_EQ(loadText(R"({"name": "street", "templates": {
        "Lamp": {"name": "Lamp", "tag": "Light",
                 "components": [{"type": "Probe", "label": "lamp", "speed": 1, "target": "./Bulb", "peer": ".", "pivot": "./Bulb"}],
                 "children": [{"name": "Bulb", "components": [{"type": "Probe", "count": 1}]}]},
        "Street": {"name": "Street", "children": [{"template": "Lamp", "name": "West"},
                                                  {"template": "Lamp", "name": "East", "position": [5, 0, 0]}]},
        "Bright": {"template": "Lamp", "name": "Bright", "overrides": [{"component": "Probe", "speed": 5}]}},
      "objects": [
        {"template": "Lamp", "name": "Porch", "position": [1, 0, 0], "rotation": [0, 0, 90], "scale": 3, "layer": 3,
         "active": false, "tag": "Porch",
         "overrides": [{"component": "Probe", "speed": 9, "pivot": null},
                       {"object": "Bulb", "component": "Probe", "count": 5, "enabled": false}],
         "components": [{"type": "Marker"}],
         "children": [{"name": "Switch", "components": [{"type": "Probe", "target": "./Bulb"}]}]},
        {"template": "Lamp"},
        {"template": "Street"},
        {"template": "Bright", "overrides": [{"component": "Probe", "label": "bright"}]}]})"),
              "");

    SceneObject* porch = app.findObject("Porch");
    ASSERT_TRUE(porch);
    EXPECT_EQ(porch->tag(), "Porch");
    EXPECT_EQ(porch->layer(), 3);
    EXPECT_FALSE(porch->activeSelf());
    expectNear(porch->transform().localPosition(), {1, 0, 0});
    expectNear(porch->transform().localEulerAngles(), {0, 0, 90});
    // A single number for the scale is spread over the three axes.
    expectNear(porch->transform().localScale(), {3, 3, 3});
    Probe* porchProbe = porch->getComponent<Probe>();
    ASSERT_TRUE(porchProbe);
    EXPECT_EQ(porchProbe->label, "lamp");
    EXPECT_FLOAT_EQ(porchProbe->speed, 9.0f);
    EXPECT_EQ(porchProbe->target.get(), app.findObject("Porch/Bulb"));
    // The path "." is the copy itself, and the Ref<Probe> type then picks its Probe.
    EXPECT_EQ(porchProbe->peer.get(), porchProbe);
    EXPECT_EQ(porchProbe->pivot.get(), nullptr) << "null clears the template's reference";
    Probe* bulb = componentAt<Probe>("Porch/Bulb");
    ASSERT_TRUE(bulb);
    // An override with an "object" key reaches a child of the copy; without the key it applies to
    // the copy's root.
    EXPECT_EQ(bulb->count, 5);
    EXPECT_FALSE(bulb->enabled());
    // The template's Probe plus the added Marker. The override changed the existing Probe and did
    // not add a second one.
    ASSERT_EQ(porch->components().size(), 2u);
    EXPECT_NE(porch->getComponent<Marker>(), nullptr) << "an instance may add components";
    ASSERT_NE(componentAt<Probe>("Porch/Switch"), nullptr) << "and children";
    // "./" starts at the root of the instance, not at the object that holds the component, so from
    // Switch it still leads to Porch/Bulb.
    EXPECT_EQ(componentAt<Probe>("Porch/Switch")->target.get(), app.findObject("Porch/Bulb"));

    // An instance without a name takes the template's name. Porch was listed earlier with speed 9
    // and count 5, so finding 1 and 1 here shows that its overrides stayed with it.
    Probe* plain = componentAt<Probe>("Lamp");
    ASSERT_TRUE(plain);
    EXPECT_EQ(app.findObject("Lamp")->tag(), "Light");
    EXPECT_FLOAT_EQ(plain->speed, 1.0f);
    EXPECT_EQ(plain->pivot.get(), &app.findObject("Lamp/Bulb")->transform());
    EXPECT_EQ(componentAt<Probe>("Lamp/Bulb")->count, 1) << "the template itself is unchanged";

    Probe* west = componentAt<Probe>("Street/West");
    Probe* east = componentAt<Probe>("Street/East");
    ASSERT_TRUE(west && east);
    // In a nested template "./" belongs to the innermost instance: each lamp finds its own Bulb
    // and not one below Street.
    EXPECT_EQ(west->target.get(), app.findObject("Street/West/Bulb"));
    EXPECT_EQ(east->target.get(), app.findObject("Street/East/Bulb"));
    expectNear(app.findObject("Street/East")->transform().localPosition(), {5, 0, 0});

    Probe* bright = componentAt<Probe>("Bright");
    ASSERT_TRUE(bright) << "a template made from another template";
    // Speed goes from Lamp's 1 to 5 through the Bright template. The instance's own override names
    // only the label, so the 5 stays.
    EXPECT_FLOAT_EQ(bright->speed, 5.0f);
    EXPECT_EQ(bright->label, "bright");
    EXPECT_EQ(bright->target.get(), app.findObject("Bright/Bulb"));
}

// An int field goes by the value and not the spelling: 4.0 is read as 4 and 1e3 as 1000. Both ends
// of the int range are covered.
TEST_F(SceneLoadTest, IntegralNumbersAndColoursAreAcceptedWhereTheyFit) {
    ASSERT_EQ(loadText(R"({"name": "numbers", "objects": [{"name": "A", "components": [
        {"type": "Probe", "count": 2147483647, "speed": 3, "offset": "#ff0000", "numbers": [-2147483648, 4.0, 1e3]}]}]})"),
              "");
    Probe* probe = componentAt<Probe>("A");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 2147483647);
    EXPECT_FLOAT_EQ(probe->speed, 3.0f);
    // A colour string also fills a three-part vector, without alpha: ff becomes 255 / 255 = 1.
    EXPECT_EQ(probe->offset, vec3(1, 0, 0));
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would have a wider type.
    EXPECT_EQ(probe->numbers, (std::vector<int>{-2147483647 - 1, 4, 1000}));
}

}  // namespace
}  // namespace pawmend::testing
