// Loads arbitrary bytes as a scene in a fresh App and, when they load, loads them a second time
// over the first (so the old scene is destroyed), copies each template at run time and runs a
// frame. Nothing may crash, leak or trip the sanitizers; a failed load must
// leave no object behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformModules.h"
#include "platform/core/App.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTestClasses.h"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "scene loader: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::App app;
    engine::CapturingSink sink;
    app.log().redirect(sink);
    // The engine's own classes and sections (materials, meshes, ...), and the scene tests' classes:
    // fields of every kind, and callbacks that touch what the references point at, so a dangling
    // one shows up under ASan.
    engine::registerPlatformModules(app);
    pawmend::testing::registerSceneTestClasses(app.classes());
    pawmend::testing::sceneEvents().clear();

    engine::SceneManager& scenes = app.scenes();
    std::string error;
    if (!scenes.loadTextNow(text, "fuzz.json", &error)) {
        check(!error.empty(), "a refusal without a message");
        check(app.objectCount() == 0, "a failed load left objects behind");
        return 0;
    }
    // Again, over the first copy: the old scene goes, objects kept across loads stay.
    const size_t kept = app.objectCount();
    check(scenes.loadTextNow(text, "fuzz.json", &error), "a scene loaded once but not twice");
    check(app.objectCount() <= 2 * kept, "objects left over from the first load");

    const engine::SceneDocument& document = *scenes.currentDocument();
    engine::SceneObject* parent = app.rootObjects().empty() ? nullptr : app.rootObjects().front();
    for (const auto& [name, tree] : document.templates) {
        const size_t before = app.objectCount();
        if (!scenes.instantiate(name, parent, &error)) {
            check(app.objectCount() == before, "a failed template copy left objects behind");
        }
    }
    app.frame(1.0 / 60.0);
    return 0;
}
