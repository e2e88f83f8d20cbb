/*
 * Checks how engine::Screen derives its resolution from the device size and an earlier request. A
 * request is kept as a fraction of the device size current when it is made, and each valid device
 * size reported later is scaled by that fraction. The order of calls therefore matters: first the
 * device size, then the request, then the resizes under test.
 */
#include "platform/core/Screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Size {
    int width, height;
};

void expectResolution(const engine::Screen& screen, Size expected, const char* when) {
    EXPECT_EQ(screen.width(), expected.width) << when;
    EXPECT_EQ(screen.height(), expected.height) << when;
}

// Each case: a device size, an optional resolution request on it, then device sizes reported one
// after another and the resolution expected after each.
TEST(Screen, AResolutionRequestHoldsAsAFractionOfTheDeviceAcrossDeviceResizes) {
    struct Step {
        Size device;
        Size expected;
    };
    struct Case {
        const char* name;
        Size device;
        Size request;  // {0, 0}: none
        std::vector<Step> steps;
    };
    // The expected sizes are rounded to the nearest pixel: a third of 2338 is 779.33 and gives
    // 779, a third of 3413 is 1137.67 and gives 1138. On the 2 x 2 device the fraction 10/1080
    // gives about 0.02 pixels, which is raised to 1.
    const Case cases[] = {
        {"no request: the resolution is the device",
         {1080, 1920},
         {0, 0},
         {{{1080, 2338}, {1080, 2338}}, {{2338, 1080}, {2338, 1080}}}},
        {"half holds through a rotation and back",
         {1080, 2338},
         {540, 1169},
         {{{2338, 1080}, {1169, 540}}, {{1080, 2338}, {540, 1169}}}},
        {"half holds when the address bar slides away",
         {1080, 2160},
         {540, 1080},
         {{{1080, 2338}, {540, 1169}}, {{1080, 2160}, {540, 1080}}}},
        {"a third keeps a third, rounded to whole pixels",
         {1080, 1920},
         {360, 640},
         {{{1080, 2338}, {360, 779}}, {{3413, 1920}, {1138, 640}}}},
        {"more than the device scales up alike", {540, 960}, {1080, 1920}, {{{390, 844}, {780, 1688}}}},
        {"a tiny device keeps at least a pixel", {1080, 1920}, {10, 10}, {{{2, 2}, {1, 1}}}},
        {"non-positive device sizes change nothing",
         {1080, 1920},
         {540, 960},
         {{{0, 2338}, {540, 960}}, {{1080, -1}, {540, 960}}}},
    };
    for (const Case& c : cases) {
        engine::Screen screen;
        screen.setDeviceSize(c.device.width, c.device.height);
        if (c.request.width > 0) screen.requestResolution(c.request.width, c.request.height);
        for (const Step& step : c.steps) {
            screen.setDeviceSize(step.device.width, step.device.height);
            expectResolution(screen, step.expected, c.name);
        }
    }
}

TEST(Screen, ALaterRequestReplacesTheFractionAndBadRequestsAreIgnored) {
    engine::Screen screen;
    screen.setDeviceSize(1080, 2338);
    screen.requestResolution(540, 1169);
    screen.requestResolution(0, 500);  // ignored: the half stays
    screen.requestResolution(1080, -2);
    screen.setDeviceSize(2338, 1080);
    expectResolution(screen, {1169, 540}, "after ignored requests");
    // Measured against the device as it is now, 2338 x 1080, so the fraction becomes 1; it does
    // not compound with the half asked for earlier.
    screen.requestResolution(2338, 1080);  // back to the whole device
    screen.setDeviceSize(1080, 2338);
    expectResolution(screen, {1080, 2338}, "after asking for the whole device");
    EXPECT_EQ(screen.deviceWidth(), 1080);
    EXPECT_EQ(screen.deviceHeight(), 2338);
}

}  // namespace
