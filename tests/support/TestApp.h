#pragma once
#include <gtest/gtest.h>

#include "platform/PlatformModules.h"
#include "platform/core/App.h"
#include "platform/log/Log.h"

namespace pawmend::testing {

// A fresh App per test with its log captured, the engine modules' classes registered, the
// class-level fields reset and a fixed 1/60 s frame, so every test is deterministic.
class TestApp : public ::testing::Test {
protected:
    TestApp() {
        app.log().redirect(logs);
        engine::registerPlatformModules(app);
        app.classes().resetClassFields();
    }
    ~TestApp() override { app.classes().resetClassFields(); }

    static constexpr double kFrame = 1.0 / 60.0;

    void frames(int count) {
        for (int i = 0; i < count; ++i) app.frame(kFrame);
    }
    // Runs frames until `seconds` of simulated time have passed.
    void runFor(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::CapturingSink logs;  // first: it outlives the App, which may still log as it goes
    engine::App app;
};

}  // namespace pawmend::testing
