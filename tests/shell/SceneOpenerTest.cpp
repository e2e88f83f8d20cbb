#include "shell/SceneOpener.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameClasses.h"
#include "platform/scene/SceneManager.h"
#include "support/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

namespace fs = std::filesystem;

// A button's operation: the scene of the build list with that name, at the end of the frame; an
// unknown name is logged and the scene stays.
TEST_F(TestApp, SceneOpenerOpensABuildListSceneByName) {
    const TemporaryDirectory temporary;
    const fs::path& folder = temporary.path();
    std::ofstream(folder / "a.json")
        << R"({"name": "first", "objects": [{"name": "Opener", "components": [{"type": "SceneOpener"}]}]})";
    std::ofstream(folder / "b.json") << R"({"name": "second", "objects": [{"name": "B"}]})";
    std::ofstream(folder / "build.json") << R"({"scenes": ["a.json", "b.json"]})";
    registerGameClasses(app.classes());
    std::string problem;
    ASSERT_TRUE(app.scenes().openBuildList((folder / "build.json").string(), &problem)) << problem;
    ASSERT_TRUE(app.scenes().loadNow(0, &problem)) << problem;

    auto* opener = app.findObject("Opener")->getComponent<SceneOpener>();
    opener->Open("nowhere");
    frames(1);
    EXPECT_EQ(app.scenes().currentSceneName(), "first");
    EXPECT_TRUE(logs.contains("the build list has no scene \"nowhere\""));

    opener = app.findObject("Opener")->getComponent<SceneOpener>();
    opener->Open("second");
    EXPECT_EQ(app.scenes().currentSceneName(), "first") << "at the end of the frame";
    frames(1);
    EXPECT_EQ(app.scenes().currentSceneName(), "second");
}

}  // namespace
}  // namespace pawmend::testing
