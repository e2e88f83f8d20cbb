#include "platform/core/Assert.h"

#include <gtest/gtest.h>

namespace {

// The tests are built as Debug (dev, asan): a broken invariant stops the process there, naming
// itself, and a kept one costs nothing but its check.
TEST(EngineAssert, IsCheckedInTestBuildsAndStopsWithItsCondition) {
    ASSERT_EQ(ENGINE_ASSERTS_ON, 1);
    int evaluated = 0;
    ENGINE_ASSERT(++evaluated == 1, "holds");
    EXPECT_EQ(evaluated, 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ENGINE_ASSERT(evaluated == 2, "the count is off"),
                 "assertion failed: evaluated == 2: the count is off \\(.*AssertTest.cpp:[0-9]+\\)");
}

}  // namespace
