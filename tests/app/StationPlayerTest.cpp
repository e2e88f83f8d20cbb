// The built-in station player treats the real station's cat through pointer input alone, every
// treatment to done, and says what it waits for while it cannot touch anything.
#include "app/autoplay/StationPlayer.h"

#include "petcare/StationScenePlay.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

class StationPlayerTest : public TestApp {
protected:
    StationPlayerTest() : play(app) {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
    StationScenePlay play;
};

TEST_F(StationPlayerTest, TreatsTheCatToTheFinishPanelByTouchAlone) {
    ASSERT_TRUE(play.start());
    StationPlayer player(app);
    std::vector<std::string> stages;
    for (int frame = 0; frame < 60 * 120 && !player.finished(); ++frame) {
        player.beforeFrame();
        if (stages.empty() || stages.back() != player.stage()) stages.push_back(player.stage());
        app.frame(kFrame);
    }
    std::string seen;
    for (const std::string& stage : stages) seen += stage + " ";
    ASSERT_TRUE(player.finished()) << "stuck in " << player.stage() << " waiting for " << player.waitingFor() << "; "
                                   << play.progress()->summary() << "; stages " << seen;
    EXPECT_EQ(play.progress()->summary(), "syringe injected, foam 12/12 rinsed, bugs 6/6 off, needles 3/3 out");
    EXPECT_TRUE(app.findObject("Canvas/FinishPanel")->activeSelf());
    EXPECT_EQ(app.scenes().currentSceneName(), "station") << "it does not leave the station";
}

}  // namespace
}  // namespace pawmend::testing
