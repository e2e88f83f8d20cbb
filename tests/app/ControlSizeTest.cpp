// Every control a finger taps, in every scene of the build list, is at least 44 x 44 CSS pixels on
// a small phone's 360 x 800 page (and on the 390 x 844 one): the buttons of the screens, the tool
// bar and the finish panels, whether they show from the start or later.
#include <gtest/gtest.h>

#include <string>

#include "app/GameClasses.h"
#include "app/web/CanvasGeometry.h"
#include "platform/core/App.h"
#include "platform/core/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

constexpr float kSmallestSide = 44.0f;  // CSS pixels

struct Page {
    float width, height;  // CSS pixels
};
void PrintTo(const Page& page, std::ostream* os) { *os << page.width << " x " << page.height << " CSS px"; }

class ControlSize : public TestApp, public ::testing::WithParamInterface<Page> {
protected:
    ControlSize() {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
};

TEST_P(ControlSize, EveryButtonIsBigEnoughForAFinger) {
    const CanvasGeometry page{{GetParam().width, GetParam().height}, 2.0f};
    const engine::vec2 device = page.gameDeviceSize();
    app.screen().setDeviceSize(static_cast<int>(device.x), static_cast<int>(device.y));
    std::string problem;
    ASSERT_TRUE(app.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
        << problem;
    int checked = 0;
    for (int index = 0; index < app.scenes().sceneCount(); ++index) {
        ASSERT_TRUE(app.scenes().loadNow(index, &problem)) << problem;
        app.frame(1.0 / 60.0);
        const std::string scene = app.scenes().currentSceneName();
        if (scene == "rescue" || scene == "clinic") app.frame(1.0 / 60.0);  // the clinic may lower its resolution
        const float cssPerPixel = page.cssSize.x / static_cast<float>(app.screen().width());
        for (engine::SceneObject* root : app.rootObjects()) {
            for (engine::UiElement* element :
                 root->getComponentsInChildren<engine::UiElement>(/*includeInactive=*/true)) {
                if (!element->hitTest || !element->getComponent<engine::Button>()) continue;
                const engine::vec2 css = element->screenRect().size() * cssPerPixel;
                ++checked;
                EXPECT_GE(std::min(css.x, css.y), kSmallestSide)
                    << scene << ": " << element->object().path() << " is " << css.x << " x " << css.y << " CSS px";
            }
        }
    }
    EXPECT_GT(checked, 15);
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlSize, ::testing::Values(Page{360.0f, 800.0f}, Page{390.0f, 844.0f}),
                         [](const ::testing::TestParamInfo<Page>& page) {
                             return std::to_string(static_cast<int>(page.param.width)) + "x" +
                                    std::to_string(static_cast<int>(page.param.height));
                         });

}  // namespace
}  // namespace pawmend::testing
