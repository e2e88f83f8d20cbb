// The build list, deferred and immediate loads, objects kept across loads, reloading, the parse
// cache, run-time template copies and registered sections.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneFixture.h"

namespace pawmend::testing {
namespace {

using engine::Ref;
using engine::SceneObject;

// Runs the scene manager through loading, replacing and copying scenes. loadNow, loadFileNow and
// reloadNow switch at once, while load, loadFile and reload only ask for a switch that takes place
// when frames(1) runs. Several tests open the small test build list first and load index 0, to
// have a running scene that the next step replaces or must leave alone. Results are read from the
// app's objects, the shared sceneEvents() log and the captured log messages; the event log is
// cleared midway where only a later step counts.
class SceneManagerTest : public SceneFixture {
protected:
    // first.json (index 0): Keeper (kept across loads) with child Eye, and Old.
    // second.json (index 1): New, and Porch, a copy of the template Lamp (with child Bulb).
    void openTestBuildList() {
        std::string error;
        // ASSERT returns from this helper alone and gtest lets the calling test go on, so tests
        // that need a scene also assert their own load.
        ASSERT_TRUE(scenes().openBuildList(PAWMEND_TEST_DATA_DIR "/scenes/build.json", &error)) << error;
    }
    // Gives the position of the first match. An event that never happened gives the size of the
    // log, which is larger than any real position.
    size_t index(const std::string& event) const {
        auto it = std::find(sceneEvents().begin(), sceneEvents().end(), event);
        return static_cast<size_t>(it - sceneEvents().begin());
    }
};

TEST_F(SceneManagerTest, BuildListMapsIndicesAndNamesToFilesBesideIt) {
    openTestBuildList();
    EXPECT_EQ(scenes().sceneCount(), 2);
    // The file comes back joined to the folder that holds the list.
    EXPECT_EQ(scenes().buildList().file(1), PAWMEND_TEST_DATA_DIR "/scenes/second.json");
    EXPECT_EQ(scenes().buildIndexOf("first"), 0);
    EXPECT_EQ(scenes().buildIndexOf("second"), 1);
    // An unknown name gives -1, the same value currentBuildIndex() has for a scene loaded outside
    // the list.
    EXPECT_EQ(scenes().buildIndexOf("third"), -1);
}

// A build index is a position in the list, so inserting or moving a scene renumbers the ones after
// it. This test pins the order for code that loads by number.
TEST_F(SceneManagerTest, TheGamesBuildListReads) {
    engine::BuildList list;
    std::string error;
    ASSERT_TRUE(list.read(PAWMEND_SOURCE_DIR "/scenes/build.json", error)) << error;
    // Has to hold before the lookups below, as file(4) needs five entries.
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.file(0), PAWMEND_SOURCE_DIR "/scenes/clinic.json");
    EXPECT_EQ(list.file(1), PAWMEND_SOURCE_DIR "/scenes/rescue.json");
    EXPECT_EQ(list.file(2), PAWMEND_SOURCE_DIR "/scenes/demo.json");
    EXPECT_EQ(list.file(3), PAWMEND_SOURCE_DIR "/scenes/tailor.json");
    EXPECT_EQ(list.file(4), PAWMEND_SOURCE_DIR "/scenes/station.json");
}

TEST_F(SceneManagerTest, BadBuildListsAreRefused) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Entries count from 0, so the 3 in second place is build index 1. The last text is 12
    // characters long and ends inside the array, so the parser gives up at column 13, just past
    // the end.
    const Case cases[] = {
        {R"({"scenes": ["a.json", 3]})", "build index 1: expected a scene file name, got 3"},
        {R"({"scenes": "a.json"})", "expected an array of scene files"},
        {R"({"scenes": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"scenes": [)", "line 1, column 13"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(scenes().openBuildList(write("build.json", c.text), &error)) << c.text;
        // Matching a part leaves the rest of the message free to change.
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(scenes().openBuildList((folder / "none.json").string(), &error));
    EXPECT_NE(error.find("none.json: cannot read the build list: no such file"), std::string::npos) << error;
}

TEST_F(SceneManagerTest, DeferredLoadKeepsMarkedObjectsAndEmptiesWeakReferencesToTheOldScene) {
    openTestBuildList();
    ASSERT_TRUE(scenes().loadNow(0));
    // Held as Ref and not as raw pointers, because the load destroys Old: a Ref then tests false,
    // where a raw pointer would dangle.
    Ref<SceneObject> old(app.findObject("Old"));
    Ref<Probe> oldProbe(componentAt<Probe>("Old"));
    Ref<SceneObject> keeper(app.findObject("Keeper"));
    ASSERT_TRUE(old && oldProbe && keeper);
    EXPECT_TRUE(keeper->keptAcrossSceneLoads());
    EXPECT_EQ(oldProbe->target.get(), keeper.get());

    // Only records the request. The current scene stays whole until the frame ends, so the code
    // that asks for a load can go on using its objects.
    scenes().load(1);
    EXPECT_TRUE(scenes().loadPending());
    EXPECT_TRUE(old) << "nothing happens before the end of the frame";
    // Drops the events of the first load, so the order checks below concern the switch alone.
    sceneEvents().clear();
    frames(1);

    EXPECT_FALSE(scenes().loadPending());
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldProbe);
    ASSERT_TRUE(keeper);
    // The kept object brings its children along, so its reference to Eye still holds in the new
    // scene.
    EXPECT_EQ(keeper->getComponent<Probe>()->target.get(), app.findObject("Keeper/Eye"));
    ASSERT_NE(app.findObject("New"), nullptr);
    EXPECT_NE(app.findObject("Porch/Bulb"), nullptr);
    EXPECT_EQ(scenes().currentBuildIndex(), 1);
    EXPECT_EQ(scenes().currentSceneName(), "second");
    // The old scene is gone before the new one's first callback.
    EXPECT_LT(index("destroyed Old"), index("created New"));
    // A missing event has the log's size as its index, so the comparison above would pass even if
    // New was never created. This line rules that out.
    EXPECT_LT(index("created New"), sceneEvents().size());
    EXPECT_EQ(std::count(sceneEvents().begin(), sceneEvents().end(), "destroyed Keeper"), 0);
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(logs.count(engine::LogLevel::Info, "scene \"second\" loaded from "), 1u)
        << "a load the game asks for is logged";
}

TEST_F(SceneManagerTest, AFailedLoadKeepsTheCurrentScene) {
    // The first text puts a word in a number field, and the third ends inside the array and is not
    // valid JSON.
    const std::string bad[] = {
        R"({"name": "broken", "objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
        // Found only while building: the named component is not a Probe.
        R"({"name": "broken", "objects": [{"name": "A", "components": [{"type": "Probe", "peer": {"path": "B", "component": "Marker"}}]},
                                          {"name": "B", "components": [{"type": "Marker"}]}]})",
        R"({"name": "broken", "objects": [)",
    };
    openTestBuildList();
    ASSERT_TRUE(scenes().loadNow(0));
    for (const std::string& text : bad) {
        // Taken again for each text. A failed build that left half-made objects behind would raise
        // the count checked below.
        const size_t objects = app.objectCount();
        sceneEvents().clear();
        logs.clear();
        scenes().loadFile(write("broken.json", text));
        // The three texts share one file name, and parsed files are cached. The second text parses
        // and fails only later, so without this call its cached form could stand in for the third.
        scenes().forgetCachedScenes();
        frames(1);
        EXPECT_EQ(logs.count(engine::LogLevel::Error), 1u) << text;
        // Together with the count above, this shows that the one error logged is the one that
        // names the file.
        EXPECT_EQ(logs.count(engine::LogLevel::Error, "broken.json: "), 1u) << text;
        EXPECT_EQ(logs.count(engine::LogLevel::Info, "loaded from"), 0u) << text;
        EXPECT_EQ(app.objectCount(), objects);
        EXPECT_NE(app.findObject("Old"), nullptr);
        EXPECT_EQ(scenes().currentSceneName(), "first");
        EXPECT_EQ(scenes().currentBuildIndex(), 0);
        // gtest evaluates the streamed part only on failure, so front() is not called on an empty
        // log.
        EXPECT_TRUE(sceneEvents().empty()) << sceneEvents().front();
    }
}

TEST_F(SceneManagerTest, LoadingAnUnknownBuildIndexIsAnError) {
    openTestBuildList();
    std::string error;
    // With two scenes the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(scenes().loadNow(2, &error));
    EXPECT_EQ(error, "no scene has build index 2 (the build list has 2)");
    // A deferred load takes its index without complaint here; the failure turns up in the log once
    // the frame has run.
    scenes().load(-1);
    frames(1);
    EXPECT_EQ(logs.count(engine::LogLevel::Error, "no scene has build index -1"), 1u);
}

TEST_F(SceneManagerTest, ParsedFilesAreCachedUntilReloaded) {
    const std::string path =
        write("live.json",
              R"({"name": "live", "objects": [{"name": "A", "components": [{"type": "Probe", "label": "one"}]}]})");
    ASSERT_TRUE(scenes().loadFileNow(path));
    // Writing the file does not touch the cached parse, so the load below still gives "one". Only
    // the reload further down goes back to the disk.
    write("live.json",
          R"({"name": "live", "objects": [{"name": "A", "components": [{"type": "Probe", "label": "two"}]}]})");
    ASSERT_TRUE(scenes().loadFileNow(path));
    EXPECT_EQ(componentAt<Probe>("A")->label, "one") << "read from the cache";

    scenes().reload();
    frames(1);
    ASSERT_NE(componentAt<Probe>("A"), nullptr);
    EXPECT_EQ(componentAt<Probe>("A")->label, "two");
    EXPECT_EQ(app.findObjectsWithTag("Untagged").size(), 1u) << "the old copy is gone";

    write("live.json", R"({"name": "live", "objects": [)");
    std::string error;
    // The reload reads the broken text before it gives up the running scene, so A keeps the label
    // "two".
    EXPECT_FALSE(scenes().reloadNow(&error));
    EXPECT_NE(error.find("live.json: line 1"), std::string::npos) << error;
    EXPECT_EQ(componentAt<Probe>("A")->label, "two") << "a broken edit keeps the scene";
}

TEST_F(SceneManagerTest, TemplatesAreCopiedAtRunTimeUnderAParent) {
    // Lost points at a path that no object has, yet the scene loads: for a template, such a path
    // is looked up only when a copy is made.
    ASSERT_EQ(loadText(R"({"name": "spawner", "templates": {
        "Lamp": {"name": "Lamp", "components": [{"type": "Probe", "target": "./Bulb", "peer": "Anchor"}],
                 "children": [{"name": "Bulb"}]},
        "Lost": {"name": "Lost", "components": [{"type": "Probe", "target": "Nowhere"}]}},
      "objects": [{"name": "Anchor", "components": [{"type": "Probe"}]}]})"),
              "");
    SceneObject* anchor = app.findObject("Anchor");
    // Drops the events from loading Anchor, so the comparison below sees the copy's callbacks
    // alone.
    sceneEvents().clear();

    SceneObject* lamp = scenes().instantiate("Lamp", anchor);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->path(), "Anchor/Lamp");
    Probe* probe = lamp->getComponent<Probe>();
    EXPECT_EQ(probe->target.get(), app.findObject("Anchor/Lamp/Bulb"));
    EXPECT_EQ(probe->peer.get(), anchor->getComponent<Probe>()) << "a root path looks in the running scene";
    EXPECT_EQ(sceneEvents(),
              (std::vector<std::string>{"created Anchor/Lamp target=Anchor/Lamp/Bulb", "enabled Anchor/Lamp"}));

    // Without a parent the copy becomes a root object, so its Bulb has the path Lamp/Bulb and does
    // not clash with the one under Anchor.
    SceneObject* second = scenes().instantiate("Lamp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getComponent<Probe>()->target.get(), app.findObject("Lamp/Bulb"));

    // Both failing calls below must leave this count as it is, though Lost fails only while its
    // references are linked.
    const size_t objects = app.objectCount();
    sceneEvents().clear();
    std::string error;
    EXPECT_EQ(scenes().instantiate("Lost", nullptr, &error), nullptr);
    EXPECT_NE(
        error.find(
            R"(template "Lost", object "Lost", component "Probe", field "target": no object has the path "Nowhere")"),
        std::string::npos)
        << error;
    EXPECT_EQ(scenes().instantiate("Ghost", nullptr, &error), nullptr);
    EXPECT_NE(error.find(R"(unknown template "Ghost")"), std::string::npos) << error;
    EXPECT_EQ(app.objectCount(), objects);
    EXPECT_TRUE(sceneEvents().empty());
    // One error for Lost and one for Ghost: passing an error string does not keep a failure out of
    // the log.
    EXPECT_EQ(logs.count(engine::LogLevel::Error), 2u);
}

TEST_F(SceneManagerTest, TextLoadsWithTheGivenNameInMessages) {
    std::string error;
    EXPECT_TRUE(scenes().loadTextNow(R"({"name": "inline", "objects": [{"name": "A"}]})", "inline.json", &error))
        << error;
    EXPECT_EQ(scenes().currentSceneName(), "inline");
    // The given name takes the place of a file name at the start of the message.
    EXPECT_FALSE(scenes().loadTextNow(R"({"name": "inline", "objects": [{"name": 1}]})", "inline.json", &error));
    EXPECT_EQ(error, R"(inline.json: "name": expected a non-empty name without '/', got 1)");
    // A comes from the first text; the failed second one has not removed it.
    EXPECT_NE(app.findObject("A"), nullptr);
}

// A section that counts named entries and, when applied, how many times it was.
struct CountedSection final : engine::SceneSectionContent {
    // The counter belongs to the caller and must outlive every call to apply.
    CountedSection(size_t n, int* applied) : entries(n), appliedCount(applied) {}
    // Adds the number of entries and not 1, so the total depends on both the entries and the
    // loads. The method is const, as the same parsed content is applied again on later loads.
    void apply(engine::App&) const override { *appliedCount += static_cast<int>(entries); }
    size_t entries;
    int* appliedCount;
};

TEST_F(SceneManagerTest, RegisteredSectionsAreParsedWithTheFileAndAppliedOnEachLoad) {
    int applied = 0;
    // "objects" is a key of the scene format itself, so a section cannot take it over and add
    // returns false.
    EXPECT_FALSE(scenes().sections().add("objects", [](const nlohmann::json&, std::string&) { return nullptr; }));
    ASSERT_TRUE(scenes().sections().add(
        "sounds",
        [&applied](const nlohmann::json& value, std::string& error) -> std::unique_ptr<engine::SceneSectionContent> {
            // A parser reports failure by filling `error` and returning null. The loader then puts
            // the file and section name in front, as checked further down.
            if (!value.is_object()) {
                error = "expected named materials";
                return nullptr;
            }
            return std::make_unique<CountedSection>(value.size(), &applied);
        }));
    const std::string path = write("lit.json", R"({"name": "lit", "sounds": {"Fur": {}, "Skin": {}}, "objects": []})");
    ASSERT_TRUE(scenes().loadFileNow(path));
    ASSERT_TRUE(scenes().loadFileNow(path));
    // Two entries, Fur and Skin, applied on two loads: 2 + 2 = 4. The second load of an unchanged
    // file still applies the section.
    EXPECT_EQ(applied, 4);

    EXPECT_NE(loadText(R"({"name": "lit", "sounds": [], "objects": []})")
                  .find(R"(x.json: section "sounds": expected named materials)"),
              std::string::npos);
    // No section is registered as "voices", so the key is refused and not skipped.
    EXPECT_NE(loadText(R"({"name": "lit", "voices": {}, "objects": []})").find(R"(unknown top-level key "voices")"),
              std::string::npos);
}

}  // namespace
}  // namespace pawmend::testing
