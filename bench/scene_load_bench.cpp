// Measures loading a scene file of 1,000 objects with a few components, plain fields and references
// by path (parsing and checking the text, then building the objects and running their creation
// callbacks), because a level switch must stay well inside a frame budget (goal: at most 10 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneParser.h"
#include "platform/scene/SceneSectionRegistry.h"

// Plain fields of every kind a scene file commonly sets.
class Spinner : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Spinner>& info) {
        info.field("speed", &Spinner::speed)
            .field("axis", &Spinner::axis)
            .field("clockwise", &Spinner::clockwise)
            .field("turns", &Spinner::turns)
            .field("label", &Spinner::label)
            .field("weights", &Spinner::weights);
    }
    float speed = 0.0f;
    engine::vec3 axis{0.0f, 1.0f, 0.0f};
    bool clockwise = false;
    int turns = 0;
    std::string label;
    std::vector<float> weights;
};

// References by path: to an object, to a transform and to a component of a named type.
class Linker : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Linker>& info) {
        info.field("target", &Linker::target).field("anchor", &Linker::anchor).field("spinner", &Linker::spinner);
    }
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Spinner> spinner;

protected:
    void onCreated() override { benchmark::DoNotOptimize(target.get()); }
};

namespace {

using nlohmann::json;

enum class Layout { Tree, Flat };

json spinner(int i) {
    return {{"type", "Spinner"},          {"speed", 0.5 + i % 7}, {"axis", {0, 1, i % 3}},
            {"clockwise", i % 2 == 0},    {"turns", i % 5},       {"label", "part " + std::to_string(i)},
            {"weights", {0.25, 0.5, 1.0}}};
}

json placed(std::string name, int i) {
    return {{"name", std::move(name)},
            {"tag", i % 4 == 0 ? "Marker" : "Untagged"},
            {"layer", i % 8},
            {"position", {i % 10, i / 10 % 10, i / 100}},
            {"rotation", {0, i * 15 % 360, 0}},
            {"scale", {1, 1, 1}}};
}

// Tree: 10 rooms, each with 9 shelves of 10 items (1,000 objects, 1,180 components, 360
// references, 90 of them across rooms). Flat: 1,000 root objects, every tenth linked to the next.
std::string makeSceneText(Layout layout) {
    json objects = json::array();
    int counter = 0;
    if (layout == Layout::Tree) {
        for (int r = 0; r < 10; ++r) {
            const std::string room = "Room_" + std::to_string(r);
            json roomJson = placed(room, counter++);
            roomJson["components"] = json::array({spinner(r)});
            json shelves = json::array();
            for (int s = 0; s < 9; ++s) {
                const std::string shelf = room + "/Shelf_" + std::to_string(s);
                json shelfJson = placed("Shelf_" + std::to_string(s), counter++);
                shelfJson["components"] = json::array(
                    {spinner(s),
                     {{"type", "Linker"}, {"target", room}, {"spinner", {{"path", room}, {"component", "Spinner"}}}}});
                json items = json::array();
                for (int i = 0; i < 10; ++i) {
                    json itemJson = placed("Item_" + std::to_string(i), counter++);
                    itemJson["components"] = json::array({spinner(i)});
                    if (i == 0) {
                        const std::string other =
                            "Room_" + std::to_string((r + 1) % 10) + "/Shelf_" + std::to_string(s) + "/Item_9";
                        itemJson["components"].push_back({{"type", "Linker"}, {"target", other}, {"anchor", shelf}});
                    }
                    items.push_back(std::move(itemJson));
                }
                shelfJson["children"] = std::move(items);
                shelves.push_back(std::move(shelfJson));
            }
            roomJson["children"] = std::move(shelves);
            objects.push_back(std::move(roomJson));
        }
    } else {
        for (int i = 0; i < 1000; ++i) {
            json itemJson = placed("Item_" + std::to_string(i), i);
            itemJson["components"] = json::array({spinner(i)});
            if (i % 10 == 0) {
                const std::string next = "Item_" + std::to_string((i + 1) % 1000);
                itemJson["components"].push_back(
                    {{"type", "Linker"}, {"target", next}, {"spinner", {{"path", next}, {"component", "Spinner"}}}});
            }
            objects.push_back(std::move(itemJson));
        }
    }
    return json{{"name", "Bench"}, {"objects", std::move(objects)}}.dump(1);
}

// One App with the bench's classes and the text of the scene to load.
struct SceneFixture {
    explicit SceneFixture(Layout layout) : text(makeSceneText(layout)), parser(app.classes(), sections) {
        app.classes().add<Spinner>("Spinner");
        app.classes().add<Linker>("Linker");
    }
    std::shared_ptr<const engine::SceneDocument> parse() {
        std::string error;
        auto document = parser.parseText(text, "bench.json", error);
        if (!document) app.log().error(error);
        return document;
    }
    // Builds the document's objects the way a scene load does; false on a problem.
    bool build(const engine::SceneDocument& document) {
        std::vector<engine::SceneObject*> created;
        std::string error;
        app.beginConstruction();
        if (!engine::SceneBuilder(app, document)
                 .build(document.objects, nullptr, engine::SceneBuilder::RootPaths::OwnObjects, "", created, error)) {
            app.abandonConstruction();
            app.log().error(error);
            return false;
        }
        app.finishConstruction();
        return true;
    }

    engine::App app;
    engine::SceneSectionRegistry sections;
    std::string text;
    engine::SceneParser parser;
};

Layout layoutOf(const benchmark::State& state) { return state.range(0) == 0 ? Layout::Tree : Layout::Flat; }

// Bytes per second of scene text, for the benchmarks that read it.
void report(benchmark::State& state, const SceneFixture& fixture, bool ok, bool readsText = true) {
    if (!ok) state.SkipWithError("the scene did not load (see the log)");
    if (readsText) state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.text.size()));
}

// The reference for the parse: the JSON library's own document parse of the same text, without
// the loader's checks or its scene document.
void BM_JsonParse(benchmark::State& state) {
    const std::string text = makeSceneText(layoutOf(state));
    for (auto _ : state) {
        json document = json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(document.is_discarded());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParse)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// Parsing and checking the text into a document (what a load does before any object exists).
void BM_SceneParse(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    bool ok = true;
    for (auto _ : state) {
        auto document = fixture.parse();
        ok = ok && document;
        benchmark::DoNotOptimize(document.get());
    }
    report(state, fixture, ok);
}
BENCHMARK(BM_SceneParse)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// Building the objects of a parsed document and running their creation callbacks; the objects are
// destroyed between iterations, outside the timing.
void BM_SceneBuild(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    const auto document = fixture.parse();
    bool ok = document != nullptr;
    for (auto _ : state) {
        if (!ok) break;
        ok = fixture.build(*document);
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(fixture.app.objectCount());
        state.counters["components"] = static_cast<double>(fixture.app.componentCount());
        fixture.app.destroySceneObjectsNow();
        state.ResumeTiming();
    }
    report(state, fixture, ok, false);
}
BENCHMARK(BM_SceneBuild)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// The whole load from text: parse, check, build, creation callbacks (the 10 ms goal).
void BM_SceneLoad(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    bool ok = true;
    for (auto _ : state) {
        const auto document = fixture.parse();
        ok = ok && document && fixture.build(*document);
        state.PauseTiming();
        fixture.app.destroySceneObjectsNow();
        state.ResumeTiming();
    }
    report(state, fixture, ok);
}
BENCHMARK(BM_SceneLoad)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// Destroying the loaded scene's objects, as a level switch does before it builds the next scene;
// the objects are built between iterations, outside the timing.
void BM_SceneDestroy(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    const auto document = fixture.parse();
    bool ok = document != nullptr;
    for (auto _ : state) {
        if (!ok) break;
        state.PauseTiming();
        ok = fixture.build(*document);
        state.ResumeTiming();
        fixture.app.destroySceneObjectsNow();
    }
    report(state, fixture, ok, false);
}
BENCHMARK(BM_SceneDestroy)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// A level switch: the previous copy of the scene is destroyed, then the scene is loaded again.
void BM_SceneReplace(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    bool ok = true;
    for (auto _ : state) {
        fixture.app.destroySceneObjectsNow();
        const auto document = fixture.parse();
        ok = ok && document && fixture.build(*document);
    }
    report(state, fixture, ok);
}
BENCHMARK(BM_SceneReplace)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// The scene text in a temporary file for loads through the scene manager; removed at the end.
struct SceneFile {
    explicit SceneFile(const std::string& text)
        : path(
              (std::filesystem::temp_directory_path() / ("pawmend-scene-bench-" + std::to_string(::getpid()) + ".json"))
                  .string()) {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~SceneFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;
    std::string path;
};

// A first load through the scene manager: read the file, parse, build, replace the previous copy.
void BM_SceneFileFirstLoad(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    const SceneFile file(fixture.text);
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.app.scenes().forgetCachedScenes();
        state.ResumeTiming();
        std::string error;
        if (!fixture.app.scenes().loadFileNow(file.path, &error)) {
            fixture.app.log().error(error);
            ok = false;
            break;
        }
    }
    report(state, fixture, ok);
}
BENCHMARK(BM_SceneFileFirstLoad)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

// Loading the same file again: the parsed file comes from the manager's cache, so this is the
// build and the replacement of the previous copy.
void BM_SceneFileCachedLoad(benchmark::State& state) {
    SceneFixture fixture(layoutOf(state));
    const SceneFile file(fixture.text);
    bool ok = fixture.app.scenes().loadFileNow(file.path);
    for (auto _ : state) {
        if (!ok) break;
        ok = fixture.app.scenes().loadFileNow(file.path);
    }
    report(state, fixture, ok, false);
}
BENCHMARK(BM_SceneFileCachedLoad)->Arg(0)->Arg(1)->ArgName("flat")->Unit(benchmark::kMillisecond);

}  // namespace
