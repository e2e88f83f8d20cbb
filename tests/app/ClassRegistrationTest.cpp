#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameClasses.h"
#include "platform/PlatformModules.h"
#include "platform/core/App.h"
#include "platform/log/Log.h"

namespace {

// The program's own registration (the engine modules', then the game's, as every front end does
// it) gives each class exactly one name and each name one class: no registration is refused.
TEST(ProgramClassRegistration, NoNameIsTakenTwiceAndNoClassIsNamedTwice) {
    engine::App app;
    engine::CapturingSink logs;
    app.log().redirect(logs);
    engine::registerPlatformModules(app);
    registerGameClasses(app.classes());

    for (const engine::CapturingSink::Entry& entry : logs.entries) ADD_FAILURE() << entry.message;
    const engine::ClassRegistry& classes = app.classes();
    std::set<std::string> names;
    for (const engine::ClassDescriptor* descriptor : classes.all()) {
        EXPECT_TRUE(names.insert(descriptor->name).second) << descriptor->name;
        EXPECT_EQ(classes.find(descriptor->name), descriptor) << descriptor->name;
        EXPECT_EQ(classes.find(descriptor->type), descriptor) << descriptor->name;
    }
    // Both halves took part: an engine class and a game class are found by the names scenes use.
    EXPECT_NE(classes.find("MeshRenderer"), nullptr);
    EXPECT_NE(classes.find("Manager"), nullptr);
}

}  // namespace
