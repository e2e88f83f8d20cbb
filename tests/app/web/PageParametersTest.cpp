/*
 * Checks how page parameters, given as "--name=value" strings, become a level, a scene and a mute
 * flag, and that one bad parameter discards the others.
 */
#include "app/web/PageParameters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Taking a vector lets the tests pass a braced list, including an empty one.
PageParameters parse(std::vector<std::string_view> args) { return PageParameters::parse(args); }

TEST(PageParameters, NoParametersAskForTheDefaults) {
    const PageParameters parameters = parse({});
    EXPECT_TRUE(parameters.ok());
    EXPECT_FALSE(parameters.level.has_value());
    EXPECT_EQ(parameters.scene, "");
}

// The parameters come in a different order from the test's name, and mute stays off unless asked
// for.
TEST(PageParameters, LevelSceneAndMuteAreRead) {
    const PageParameters parameters = parse({"--scene=demo", "--level=12", "--mute"});
    ASSERT_TRUE(parameters.ok()) << parameters.error;
    EXPECT_EQ(parameters.level, 12);
    EXPECT_EQ(parameters.scene, "demo");
    EXPECT_TRUE(parameters.mute);
    EXPECT_FALSE(parse({}).mute);
}

TEST(PageParameters, BadParametersSayWhichAndKeepNothing) {
    struct Case {
        std::string_view arg;
        std::string_view message;
    };
    // The level limit is tried from just above, 2147483646, and with a number too big for 32 bits;
    // a missing value reads as an empty one.
    const Case cases[] = {
        {"--level=", "level needs a whole number from 0 to 2147483645, not ''"},
        {"--level", "level needs a whole number from 0 to 2147483645, not ''"},
        {"--level=3x", "level needs a whole number from 0 to 2147483645, not '3x'"},
        {"--level=-1", "level needs a whole number from 0 to 2147483645, not '-1'"},
        {"--level=99999999999", "level needs a whole number from 0 to 2147483645, not '99999999999'"},
        {"--level=2147483646", "level needs a whole number from 0 to 2147483645, not '2147483646'"},
        {"--scene=", "scene needs a scene name"},
        {"--lvl=3", "unknown page parameter '--lvl=3'"},
        {"--mute=yes", "mute takes no value, not 'yes'"},
    };
    for (const Case& c : cases) {
        // The valid scene comes first, so an empty scene afterwards shows that the later error
        // dropped it.
        const PageParameters parameters = parse({"--scene=demo", c.arg});
        EXPECT_EQ(parameters.error, c.message) << c.arg;
        EXPECT_EQ(parameters.scene, "") << c.arg;
    }
}

}  // namespace
