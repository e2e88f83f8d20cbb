// Named materials and meshes in scene files, renderers that name them, and the errors for bad
// sections and unknown names.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/ClipPlayer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/TestApp.h"

namespace {

using engine::Animator;
using engine::ClipPlayer;
using engine::Color;
using pawmend::testing::TestApp;

// Turns JSON fragments into whole scenes, loads them through the App's scene manager and checks
// what the named assets in them become. A test passes section text and object text to load(),
// which joins them into one scene and hands back the error text. After a good load, tests look
// objects up by name or path and inspect the materials, meshes and clips their components ended up
// with, running game time where an animator or clip has to move something. After a bad load, they
// compare the error text and check that the scene's objects were not created. Names may come from
// the scene's own sections or from the App's RenderAssets, and the captured logs show whether
// anything was reported along the way.
class RenderSections : public TestApp {
protected:
    // Loads {"name": "lit", <sections>, "objects": [<objects>]}; returns the error ("" on success).
    std::string load(const std::string& sections, const std::string& objects = "") {
        std::string error;
        // A comma follows the sections, so at least one section must be given: an empty string
        // would leave two commas in a row, which is not JSON. The objects may be left out, giving
        // an empty list.
        const std::string text = R"({"name": "lit", )" + sections + R"(, "objects": [)" + objects + "]}";
        // The name "lit.json" is passed only as a label for messages, which is why the expected
        // errors begin with it.
        return app.scenes().loadTextNow(text, "lit.json", &error) ? "" : error;
    }
};

// A bare run of JSON members without outer braces or a trailing comma, so that load() can drop it
// into a scene and a test can append further sections after it. The meshes show both ways to
// define one: an object with a "generator" and its parameters, or just the generator's name, as
// for "ball".
constexpr const char* kSections = R"(
  "materials": {
    "fur": {"colour": "#ff8000", "floats": {"_Cutoff": 0.4}, "alphaCutoff": true},
    "spray": {"colour": [1, 1, 1, 0.5], "renderQueue": 3002, "blended": true, "unlit": true}
  },
  "clips": {"fold": {"looping": true, "tracks": []}},
  "meshes": {
    "body": {"generator": "blob", "radius": 0.75, "colour": "#336699"},
    "crate": {"generator": "box", "size": [1, 2, 3]},
    "ball": "sphere"
  })";

TEST_F(RenderSections, RenderersUseTheNamedMaterialsAndMeshes) {
    // An ASSERT rather than an EXPECT, because the lookups below dereference their results and
    // would crash if the scene had not loaded.
    ASSERT_EQ(load(kSections, R"(
        {"name": "Dog", "components": [{"type": "SkinnedMeshRenderer", "material": "fur", "mesh": "body",
                                        "blendShapeWeights": [40, 500]}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "material": "fur", "mesh": "crate"}]},
        {"name": "Torus", "components": [{"type": "MeshRenderer", "mesh": "torus"}]},
        {"name": "Spray", "components": [{"type": "ParticleSystem", "material": "spray", "emissionRateMultiplier": 0}]})"),
              "");
    auto* dog = app.findObject("Dog")->getComponent<engine::SkinnedMeshRenderer>();
    auto* crate = app.findObject("Crate")->getComponent<engine::MeshRenderer>();
    const engine::MaterialPtr fur = dog->sharedMaterial();
    // This compares pointers, not contents: two equal copies would fail.
    EXPECT_EQ(crate->sharedMaterial(), fur);  // one shared material per name
    // The hex pairs are ff = 255, 80 = 128 and 00 = 0, each divided by 255. Six digits carry no
    // alpha, so it is 1.
    EXPECT_EQ(fur->colour(), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(fur->floatProperty("_Cutoff"), 0.4f);
    EXPECT_TRUE(fur->alphaCutoff());
    // "fur" gives no "renderQueue", so this is the default, and turning on the alpha cutoff does
    // not move the material out of the opaque queue.
    EXPECT_EQ(fur->renderQueue(), engine::kRenderQueueOpaque);

    const engine::MaterialPtr spray = app.findObject("Spray")->getComponent<engine::ParticleSystem>()->sharedMaterial();
    EXPECT_EQ(spray->renderQueue(), 3002);
    EXPECT_TRUE(spray->blended() && spray->unlit() && spray->transparent());
    // The list form of a colour carries its alpha as the fourth number, unlike the hex form.
    EXPECT_FLOAT_EQ(spray->colour().a, 0.5f);

    ASSERT_NE(dog->mesh(), nullptr);
    EXPECT_EQ(dog->mesh()->name, "body");
    // The two shapes come from the "blob" generator, not from the scene text. The weights in
    // "blendShapeWeights" are matched to them by index.
    EXPECT_EQ(dog->blendShapeCount(), 2);
    EXPECT_FLOAT_EQ(dog->blendShapeWeight(0), 40);
    EXPECT_FLOAT_EQ(dog->blendShapeWeight(1), 100);  // clamped
    // The radius of 0.75 gives a width of 2 × 0.75 = 1.5, so the parameter reached the generator.
    EXPECT_NEAR(dog->mesh()->bounds().size().x, 1.5f, 1e-4f);
    // A mesh's "colour" ends up in its vertex colours: 33, 66 and 99 in hex are 51, 102 and 153,
    // and over 255 they give 0.2, 0.4 and 0.6.
    EXPECT_EQ(dog->mesh()->colours.front(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(crate->mesh()->bounds().size().z, 3.0f);
    EXPECT_EQ(crate->sourceMesh(), crate->mesh());
    // A generator's name works as a mesh name with its default parameters.
    EXPECT_EQ(app.findObject("Torus")->getComponent<engine::MeshRenderer>()->mesh()->name, "torus");
    // A clean load must also be a quiet one: a name that failed to resolve could leave a usable
    // scene but would show up in the log.
    EXPECT_TRUE(logs.entries.empty());
}

TEST_F(RenderSections, EachLoadGivesFreshCopiesSoChangesDoNotLeakIntoTheNextLoad) {
    const std::string objects =
        R"({"name": "Crate", "components": [{"type": "MeshRenderer", "material": "fur", "mesh": "crate"}]})";
    ASSERT_EQ(load(kSections, objects), "");
    // Keeping this pointer across the second load matters: the first material stays alive, so the
    // new one cannot reuse its address and make the comparison below meaningless.
    engine::MaterialPtr first = app.findObject("Crate")->getComponent<engine::MeshRenderer>()->sharedMaterial();
    // The change goes to the shared material itself, so it would show after the next load if that
    // load reused the object.
    first->setColour({0, 0, 0, 1});
    ASSERT_EQ(load(kSections, objects), "");
    engine::MaterialPtr second = app.findObject("Crate")->getComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_NE(first, second);
    // The orange from the scene text is back, not the black set on the first copy.
    EXPECT_EQ(second->colour(), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
}

// One faulty section and the error it must cause. The label also becomes the test's name, so it
// must stay unique once everything but letters and digits is removed.
struct BadSection {
    const char* what;
    std::string sections;
    // A fragment that must occur somewhere in the error, so cases can leave out the file name or
    // the end of the message.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadSection. Failure output then shows the short label instead of a dump of the struct.
void PrintTo(const BadSection& bad, std::ostream* out) { *out << bad.what; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has through TestApp.
class BadRenderSections : public RenderSections, public ::testing::WithParamInterface<BadSection> {};

TEST_P(BadRenderSections, FailTheLoadWithOneMessage) {
    const BadSection& bad = GetParam();
    // The object is valid on its own, so a failure can only come from the section under test.
    const std::string error = load(bad.sections, R"({"name": "A"})");
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    // The objects come after the sections in the text, and a failed load must not leave any of
    // them behind.
    EXPECT_EQ(app.findObject("A"), nullptr);
}

// Each case should hold a single fault, since the load stops with one message and a second fault
// could hide the one being tested.
INSTANTIATE_TEST_SUITE_P(
    All, BadRenderSections,
    ::testing::Values(
        BadSection{"materials not an object", R"("materials": [])",
                   R"(lit.json: section "materials": expected an object of named materials, got an empty array)"},
        BadSection{"an unknown material key", R"("materials": {"fur": {"color": "#ffffff"}})",
                   R"(section "materials": material "fur": unknown key "color")"},
        BadSection{"a bad colour", R"("materials": {"fur": {"colour": "#ff00"}})",
                   R"(material "fur", "colour": expected a colour)"},
        BadSection{"a colour of two numbers", R"("materials": {"fur": {"colour": [1, 0]}})",
                   R"(material "fur", "colour": expected a colour)"},
        // Hex digits only: no signs, spaces or prefixes that a looser number reader would take.
        BadSection{
            "a colour with minus signs", R"("materials": {"fur": {"colour": "#-1-1-1"}})",
            R"(section "materials": material "fur", "colour": expected a colour ([r, g, b, a] or "#rrggbb"), got "#-1-1-1")"},
        BadSection{"a colour with plus signs", R"("materials": {"fur": {"colour": "#+f+f+f"}})",
                   R"(material "fur", "colour": expected a colour)"},
        BadSection{"a colour with spaces", R"("materials": {"fur": {"colour": "# f f f"}})",
                   R"(material "fur", "colour": expected a colour)"},
        BadSection{"a colour channel out of range", R"("materials": {"fur": {"colour": [1, 1, 1e39]}})",
                   R"(material "fur", "colour": expected a colour)"},
        BadSection{
            "a mesh colour with minus signs", R"("meshes": {"pot": {"generator": "box", "colour": "#-1-1-1ff"}})",
            R"(section "meshes": mesh "pot", "colour": expected a colour ([r, g, b, a] or "#rrggbb"), got "#-1-1-1ff")"},
        BadSection{"a fractional render queue", R"("materials": {"fur": {"renderQueue": 3002.5}})",
                   R"(material "fur", "renderQueue": expected a whole number)"},
        BadSection{"a float property that is not a number", R"("materials": {"fur": {"floats": {"_Cutoff": "half"}}})",
                   R"(material "fur", "floats": "_Cutoff": expected a number, got "half")"},
        BadSection{"a flag that is not a bool", R"("materials": {"fur": {"blended": 1}})",
                   R"(material "fur", "blended": expected true or false)"},
        BadSection{"meshes not an object", R"("meshes": 3)", R"(section "meshes": expected an object of named meshes)"},
        BadSection{"an unknown generator", R"("meshes": {"pot": {"generator": "teapot"}})",
                   R"(mesh "pot": no mesh generator is named "teapot")"},
        BadSection{"an unknown generator by name", R"("meshes": {"pot": "teapot"})",
                   R"(mesh "pot": no mesh generator is named "teapot")"},
        BadSection{"no generator", R"("meshes": {"pot": {"radius": 1}})", R"(mesh "pot": "generator" is missing)"},
        BadSection{"an unknown parameter", R"("meshes": {"pot": {"generator": "box", "radius": 1}})",
                   R"(mesh "pot": generator "box" has no parameter "radius")"},
        BadSection{"a parameter that is not a number", R"("meshes": {"pot": {"generator": "box", "size": "big"}})",
                   R"(mesh "pot", "size": expected a number or a list of 1 to 4 numbers, got "big")"},
        BadSection{"a parameter out of range", R"("meshes": {"pot": {"generator": "sphere", "radius": 1e300}})",
                   R"(mesh "pot", "radius": expected a number within the range of a float)"},
        BadSection{"animators not an object", R"("animators": [])",
                   R"(section "animators": expected an object of named animators)"},
        BadSection{
            "a condition on an unknown parameter",
            R"("animators": {"dog": {"parameters": ["isInjured"], "states": [{"name": "a", "when": {"isHurt": true}}]}})",
            R"(section "animators": animator "dog", state 0: "when": "isHurt": no parameter "isHurt")"},
        BadSection{"a state without a name", R"("animators": {"dog": {"states": [{}]}})",
                   R"(animator "dog", state 0: "name" is missing)"},
        BadSection{"a rotation that is not a vector",
                   R"("animators": {"dog": {"states": [{"name": "a", "rotations": {"Head": 40}}]}})",
                   R"(animator "dog", state 0: "rotations": "Head": expected)"},
        BadSection{"an unknown animator key", R"("animators": {"dog": {"transition": 1}})",
                   R"(animator "dog": unknown key "transition")"},
        BadSection{"parameters not a list", R"("animators": {"dog": {"parameters": "isInjured"}})",
                   R"(animator "dog", "parameters": expected a list of names)"},
        BadSection{"clips not an object", R"("clips": 1)", R"(section "clips": expected an object of named clips)"},
        BadSection{"an unknown channel",
                   R"("clips": {"fold": {"tracks": [{"channel": "colour", "keys": [[0, [0, 0, 0]]]}]}})",
                   R"(clip "fold", track 0: "channel": expected "position", "rotation" or "scale", got "colour")"},
        BadSection{"keys going back in time",
                   R"("clips": {"fold": {"tracks": [{"keys": [[1, [0, 0, 0]], [0.5, [1, 0, 0]]]}]}})",
                   R"(clip "fold", track 0: "keys": key 1: times must start at 0 or later and not go back)"},
        BadSection{"a malformed key", R"("clips": {"fold": {"tracks": [{"keys": [[0, 1, 2]]}]}})",
                   R"(clip "fold", track 0: "keys": key 0: expected [time, [x, y, z]], got an array)"},
        BadSection{"a track without keys", R"("clips": {"fold": {"tracks": [{"path": "Sleeve"}]}})",
                   R"(clip "fold", track 0: "keys" is missing)"}),
    [](const ::testing::TestParamInfo<BadSection>& param) {
        // GoogleTest does not accept spaces or punctuation in parameter names, so they are
        // dropped: "a colour with spaces" becomes "acolourwithspaces".
        std::string name;
        for (const char* c = param.param.what; *c; ++c) {
            // The cast is needed because std::isalnum is undefined for negative values, which a
            // plain char can hold.
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

TEST_F(RenderSections, AnimatorsAndClipPlayersUseTheNamedSetUps) {
    // The "injured" state addresses one blend shape by name and the other by index ("1"). The
    // "idle" state has no "when", so it applies whenever "injured" does not. Paths such as
    // "Body/Head" start from the object that holds the Animator or ClipPlayer, here "Dog".
    ASSERT_EQ(load(R"(
      "meshes": {"body": "blob"},
      "animators": {"dog": {"transitionTime": 0.5, "parameters": ["isInjured", "isHealed"], "states": [
        {"name": "injured", "when": {"isInjured": true, "isHealed": false}, "blendShapes": {"squash": 100, "1": 50},
         "rotations": {"Body/Head": [40, 0, 0]}},
        {"name": "idle"}]}},
      "clips": {"fold": {"tracks": [{"path": "Body/Head", "channel": "position", "keys": [[0, [0, 0, 0]], [2, [4, 0, 0]]]}]}})",
                   R"({"name": "Dog", "components": [{"type": "Animator", "controller": "dog"},
                                                    {"type": "ClipPlayer", "clips": ["fold"], "speed": 2}],
                       "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "body"}],
                                     "children": [{"name": "Head"}]}]})"),
              "");
    auto* animator = app.findObject("Dog")->getComponent<Animator>();
    auto* skinned = app.findObject("Dog/Body")->getComponent<engine::SkinnedMeshRenderer>();
    engine::Transform& head = app.findObject("Dog/Body/Head")->transform();
    EXPECT_FLOAT_EQ(animator->transitionTime, 0.5f);
    EXPECT_TRUE(animator->hasParameter("isHealed"));
    // The animator needs a frame to settle on a state. Neither parameter has been set yet, so the
    // condition on isInjured fails and "idle" is chosen.
    frames(1);
    EXPECT_EQ(animator->currentState(), "idle");
    // Now both states could apply, as "idle" asks for nothing, and the checks below expect
    // "injured" to win.
    animator->setBool("isInjured", true);
    // A quarter second is half of the 0.5 s transition, so each value should be halfway from rest
    // to its target: 100 gives 50, 50 gives 25 and 40 degrees gives 20.
    runFor(0.25);
    EXPECT_NEAR(skinned->blendShapeWeight(0), 50.0f, 0.01f);
    EXPECT_NEAR(skinned->blendShapeWeight(1), 25.0f, 0.01f);
    EXPECT_NEAR(engine::eulerFromQuat(head.localRotation()).x, 20.0f, 0.01f);

    auto* player = app.findObject("Dog")->getComponent<ClipPlayer>();
    // Asserted before playing, so that a clip list that was not filled from the names stops the
    // test here.
    ASSERT_EQ(player->clips().size(), 1u);
    EXPECT_FLOAT_EQ(player->speed(), 2.0f);
    ASSERT_TRUE(player->play("fold"));
    // At speed 2, half a second of game time is one second of the clip, midway between the keys at
    // 0 and 2 s, so x is half of 4. The clip moves the head's position while the animator turns
    // it, so the two do not compete for the same value.
    runFor(0.5);
    EXPECT_NEAR(head.localPosition().x, 2.0f, 1e-4f);
    EXPECT_TRUE(logs.entries.empty());
}

// A field naming an asset that neither the scene's sections nor the App define fails the load
// with the usual place; names the App has from code are accepted.
TEST_F(RenderSections, UnknownAssetNamesFailTheLoadWithTheirPlace) {
    // One component with a bad asset name and the complete error expected for it, compared whole
    // rather than searched for.
    struct Case {
        std::string component;
        std::string message;
    };
    // The first five cases cover a material, a mesh on two renderer types, another material user
    // and an animator. In the last, "fold" exists and "unfold" does not: one bad name in a list is
    // enough to fail the load, and the message names that entry.
    const std::vector<Case> cases = {
        {R"({"type": "MeshRenderer", "material": "furr"})",
         R"(lit.json: object "Dog/Body", component "MeshRenderer", field "material": no material is named "furr")"},
        {R"({"type": "MeshRenderer", "mesh": "bdy"})",
         R"(lit.json: object "Dog/Body", component "MeshRenderer", field "mesh": no mesh is named "bdy")"},
        {R"({"type": "SkinnedMeshRenderer", "mesh": "bdy"})",
         R"(lit.json: object "Dog/Body", component "SkinnedMeshRenderer", field "mesh": no mesh is named "bdy")"},
        {R"({"type": "ParticleSystem", "material": "spry"})",
         R"(lit.json: object "Dog/Body", component "ParticleSystem", field "material": no material is named "spry")"},
        {R"({"type": "Animator", "controller": "cat"})",
         R"(lit.json: object "Dog/Body", component "Animator", field "controller": no animator is named "cat")"},
        {R"({"type": "ClipPlayer", "clips": ["fold", "unfold"]})",
         R"(lit.json: object "Dog/Body", component "ClipPlayer", field "clips": no clip is named "unfold")"},
    };
    for (const Case& c : cases) {
        // The component sits on a child, so the message must give the full path "Dog/Body" rather
        // than the object's own name.
        EXPECT_EQ(
            load(kSections, R"({"name": "Dog", "children": [{"name": "Body", "components": [)" + c.component + "]}]}"),
            c.message);
        // The parent has no fault of its own, yet it must not exist either: the load fails as a
        // whole.
        EXPECT_EQ(app.findObject("Dog"), nullptr);
    }
    // In a template too, and an override of one.
    const std::string withTemplate = std::string(kSections) + R"(, "templates": {"Pup": {"name": "Pup", "components": [
        {"type": "MeshRenderer", "mesh": "ball"}]}})";
    // The template's own mesh "ball" is defined, so the error can only come from the override's
    // "bal". It is reported under the name "Pup" that the object takes from the template.
    EXPECT_EQ(load(withTemplate, R"({"template": "Pup", "overrides": [{"component": "MeshRenderer", "mesh": "bal"}]})"),
              R"(lit.json: object "Pup", component "MeshRenderer", field "mesh": no mesh is named "bal")");

    // This is the name that failed in the first case above. The sections still do not define it,
    // so the load below passes only because the App's own assets are consulted too.
    app.module<engine::RenderAssets>().addMaterial("furr", std::make_shared<engine::Material>("furr"));
    EXPECT_EQ(load(kSections, R"({"name": "Dog", "components": [{"type": "MeshRenderer", "material": "furr"}]})"), "");
}

// Components made by code have their names checked when they are created.
TEST_F(RenderSections, UnknownNamesFromCodeAreLoggedAtCreation) {
    engine::SceneObject& object = app.createObject("Crate");
    // The object is inactive while the component is added, so the mesh name can be set before the
    // component is created in earnest. Activating it afterwards is what triggers the check.
    object.setActive(false);
    auto* renderer = object.addComponent<engine::MeshRenderer>();
    renderer->meshName = "crat";
    object.setActive(true);
    // The message names object, component and field as a failed load does, but without a file
    // name. The count of 1 means the bad name is reported once.
    EXPECT_EQ(logs.count(engine::LogLevel::Error,
                         R"(object "Crate", component "MeshRenderer", field "mesh": no mesh is named "crat")"),
              1u);
    // Code gets no failed load to react to: the component lives on without a mesh.
    EXPECT_EQ(renderer->mesh(), nullptr);
    // No material was named here, so the renderer falls back to the App's default instead of
    // having none to draw with.
    EXPECT_EQ(renderer->drawnMaterial(), app.module<engine::RenderAssets>().defaultMaterial());
}

}  // namespace
