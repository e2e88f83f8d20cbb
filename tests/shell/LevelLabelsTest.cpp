// The level labels of both level scenes at the last level: the longest numbers the game writes
// (2147483646 and 2147483647) are drawn inside their badges, at the 9:16 phone and a tall one.
#include <gtest/gtest.h>

#include <string>

#include "app/GameClasses.h"
#include "platform/gl/TextLayout.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiElement.h"
#include "shell/PrefManager.h"
#include "support/TestApp.h"

namespace pawmend::testing {
namespace {

// One scene at one screen height. The label paths are part of the case because the two scenes name
// their canvas differently.
struct LabelCase {
    const char* scene;
    const char* current;
    const char* next;
    int height;
};

// GoogleTest finds this by its name and argument types and prints the case with it when a test
// fails.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.scene << " at 1080 x " << c.height; }

class LevelLabels : public TestApp, public ::testing::WithParamInterface<LabelCase> {
protected:
    LevelLabels() {
        registerGameClasses(app.classes());
        app.classes().resetClassFields();
    }
    // Where the label's glyphs go outside its element, or "".
    std::string overflow(const char* path) {
        // Problems come back as text, not as a bool, so comparing with "" puts the reason in the
        // failure message.
        engine::SceneObject* object = app.findObject(path);
        if (!object) return std::string(path) + " is missing";
        const auto* label = object->getComponent<engine::TextLabel>();
        const auto* element = object->getComponent<engine::UiElement>();
        const engine::UiRect rect = element->screenRect();
        std::vector<engine::gl::GlyphQuad> glyphs;
        // The scale is taken as an absolute value, so a mirrored object is laid out at a positive
        // size.
        engine::gl::layOutLabel(*label, rect, std::abs(object->transform().lossyScale().y), glyphs);
        // Without this an empty label would pass, as the loop below would have nothing to check.
        if (glyphs.empty()) return std::string(path) + " shows nothing";
        for (const engine::gl::GlyphQuad& glyph : glyphs) {
            if (glyph.min.x < rect.min.x || glyph.max.x > rect.max.x || glyph.min.y < rect.min.y ||
                glyph.max.y > rect.max.y) {
                // The run goes from the first glyph's left edge to the last one's right edge,
                // which shows the width of the whole text.
                return std::string(path) + " \"" + label->text() + "\" runs from x " +
                       std::to_string(glyphs.front().min.x) + " to " + std::to_string(glyphs.back().max.x) +
                       " in a box from " + std::to_string(rect.min.x) + " to " + std::to_string(rect.max.x);
            }
        }
        return "";
    }
};

TEST_P(LevelLabels, TheLastLevelsNumbersFitTheirBadges) {
    const LabelCase& c = GetParam();
    // Screen size and saved level are set before the scene loads, so its first frame already sees
    // both.
    app.screen().setDeviceSize(1080, c.height);
    PrefManager::SetCurrentLevel(PrefManager::kLastLevel);
    std::string problem;
    ASSERT_TRUE(app.scenes().openBuildList(std::string(PAWMEND_SOURCE_DIR) + "/scenes/build.json", &problem))
        << problem;
    ASSERT_TRUE(app.scenes().loadNow(app.scenes().buildIndexOf(c.scene), &problem)) << problem;
    app.frame(1.0 / 60.0);
    app.frame(1.0 / 60.0);
    // The label is the saved level plus one and the next label plus two. The last level is
    // 2147483645, so the second number is the largest a 32-bit int can hold.
    EXPECT_EQ(app.findObject(c.current)->getComponent<engine::TextLabel>()->text(), "2147483646");
    EXPECT_EQ(app.findObject(c.next)->getComponent<engine::TextLabel>()->text(), "2147483647");
    EXPECT_EQ(overflow(c.current), "");
    EXPECT_EQ(overflow(c.next), "");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LevelLabels,
    ::testing::Values(LabelCase{"clinic", "Canvas/LevelBar/CurrentLevel", "Canvas/LevelBar/NextLevel", 1920},
                      LabelCase{"clinic", "Canvas/LevelBar/CurrentLevel", "Canvas/LevelBar/NextLevel", 2337},
                      LabelCase{"rescue", "LevelCanvas/LevelBar/CurrentLevel", "LevelCanvas/LevelBar/NextLevel", 1920},
                      LabelCase{"rescue", "LevelCanvas/LevelBar/CurrentLevel", "LevelCanvas/LevelBar/NextLevel", 2337}),
    [](const ::testing::TestParamInfo<LabelCase>& label) {
        // Test names must be unique within the suite. Each scene appears twice, so the height is
        // added, as in "clinic1920".
        return std::string(label.param.scene) + std::to_string(label.param.height);
    });

}  // namespace
}  // namespace pawmend::testing
