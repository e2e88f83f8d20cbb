#include "shell/FrameRate.h"

#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

// Records the target frame rate it sees in each of its frames.
class RateProbe final : public engine::Component {
public:
    std::vector<int> seen;

protected:
    void onFrame() override { seen.push_back(app().screen().targetFrameRate()); }
};

class FrameRateTest : public TestApp {};

TEST_F(FrameRateTest, AsksFor60BeforeItsFirstFrameAndNothingAfter) {
    RateProbe* probe = app.createObject("Probe").addComponent<RateProbe>();  // created before FrameRate
    app.createObject("Settings").addComponent<FrameRate>();
    EXPECT_EQ(app.screen().targetFrameRate(), -1);  // not while being created

    frames(1);
    EXPECT_EQ(probe->seen, std::vector<int>{60});

    app.screen().setTargetFrameRate(30);
    frames(3);
    EXPECT_EQ(app.screen().targetFrameRate(), 30);  // never set again
}

}  // namespace
