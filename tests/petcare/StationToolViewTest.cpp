// Every tool taken from the tool bar brings its own treatment's targets into view, whichever tool
// was used before and however it left the camera: all 25 ordered pairs of tools on the real scene.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "StationScenePlay.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

const char* const kToolNames[] = {"syringe", "sponge", "shower", "glass", "needles"};

class StationToolView : public TestApp, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    StationToolView() : play(app) {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }

    // What a player does with `tool` once it is in hand: place the syringe, scrub and rinse far to
    // one side (which turns the camera round the cat), find the fleas (the close-up), or wait for
    // the needle view.
    void use(int tool) {
        switch (tool) {
            case StationToolBar::Syringe:
                play.inject();
                break;
            case StationToolBar::Sponge:
            case StationToolBar::Shower:
                play.holdAt({app.screen().width() * 0.12f, app.screen().height() * 0.5f}, 3.0);
                play.runFor(1.0);
                break;
            case StationToolBar::Glass: {
                InputManager* hub = play.hub();
                play.dragOnto(
                    play.bugPatch(), {-120, 60},
                    [hub] { return hub->stateMachine->CurrentState() == hub->parasitic.get(); }, 120);
                play.runFor(0.5);
                break;
            }
            default:
                play.runFor(2.2);
        }
    }
    // The part of the screen between the status line and the tool bar, `margin` pixels in.
    bool inView(engine::vec3 world, float margin = 20.0f) {
        engine::Camera* camera = engine::Camera::main(app);
        const engine::vec3 p = camera->worldToScreenPoint(world, app.screen());
        const float bottom = app.findObject("Canvas/ToolBar")->getComponent<engine::UiElement>()->screenRect().max.y;
        const float top = app.findObject("Canvas/Status")->getComponent<engine::UiElement>()->screenRect().min.y;
        return p.z > 0.0f && p.x >= margin && p.x <= app.screen().width() - margin && p.y >= bottom + margin &&
               p.y <= top - margin;
    }
    // Whether the camera sees the foam spot's collider first along the line to it.
    bool seen(const SoapFoam& spot) {
        const engine::vec3 eye = engine::Camera::main(app)->transform().position();
        const engine::vec3 to = spot.transform().position() - eye;
        const auto hit = engine::PhysicsWorld::of(app).raycast(eye, glm::normalize(to));
        return hit && hit->object == &spot.object();
    }
    // The targets of `tool`'s treatment that are not in view, by name.
    std::vector<std::string> targetsOutOfView(int tool) {
        std::vector<std::string> missing;
        const auto need = [&](const std::string& name, engine::vec3 world, float margin = 20.0f) {
            if (!inView(world, margin)) missing.push_back(name);
        };
        InputManager* hub = play.hub();
        switch (tool) {
            case StationToolBar::Syringe:
                need("the syringe", app.findObject("SyringeHolder/Syringe")->transform().position());
                need("the cat", play.syringeTarget());
                break;
            case StationToolBar::Sponge:
            case StationToolBar::Shower:
                for (SoapFoam* spot : play.foam()) {
                    need(spot->object().name(), spot->transform().position());
                    if (!seen(*spot)) missing.push_back(spot->object().name() + " (hidden)");
                }
                break;
            case StationToolBar::Glass:
                if (hub->stateMachine->CurrentState() == hub->parasitic.get()) {
                    for (Bugs* bug : play.bugs()) need(bug->object().name(), bug->transform().position());
                } else {
                    const float margin = app.screen().width() * 0.12f;
                    need("the glass", play.registry()->magnifyingGlass->transform().position(), margin);
                    need("the fleas' patch", play.bugPatch(), margin);
                }
                break;
            default:
                for (Needle_Removal* needle : play.needles())
                    need(needle->object().name(), needle->transform().position());
        }
        return missing;
    }

    StationScenePlay play;
};

TEST_P(StationToolView, TheNextToolsTargetsAreInView) {
    const auto [first, second] = GetParam();
    ASSERT_TRUE(play.start());
    play.tapTool(first);
    play.runFor(2.2);
    use(first);
    play.tapTool(second);
    play.runFor(2.2);
    std::string missing;
    for (const std::string& name : targetsOutOfView(second)) missing += " " + name;
    EXPECT_TRUE(missing.empty()) << kToolNames[second] << " after " << kToolNames[first] << ", out of view:" << missing;
}

INSTANTIATE_TEST_SUITE_P(Station, StationToolView, ::testing::Combine(::testing::Range(0, 5), ::testing::Range(0, 5)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& pair) {
                             return std::string(kToolNames[std::get<0>(pair.param)]) + "Then" +
                                    kToolNames[std::get<1>(pair.param)];
                         });

}  // namespace
}  // namespace pawmend::testing
