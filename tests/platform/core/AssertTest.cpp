#include "platform/core/Assert.h"

#include <gtest/gtest.h>

namespace {

// Debug builds (dev, asan, tsan) check an invariant: a broken one stops the process there, naming
// itself, and a kept one costs nothing but its check. Release (the release preset's tests too)
// compiles the check out, so its condition is not even evaluated.
TEST(EngineAssert, IsCheckedInDebugBuildsAndStopsWithItsCondition) {
    int evaluated = 0;
    ENGINE_ASSERT(++evaluated == 1, "holds");
    if (!ENGINE_ASSERTS_ON) {
        EXPECT_EQ(evaluated, 0) << "a Release build evaluates no assertion";
        return;
    }
    EXPECT_EQ(evaluated, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ENGINE_ASSERT(evaluated == 2, "the count is off"),
                 "assertion failed: evaluated == 2: the count is off \\(.*AssertTest.cpp:[0-9]+\\)");
}

}  // namespace
