/*
 * Touches cloth pieces with a Kesici and checks two independent effects. A piece named "Orta" is
 * destroyed, whatever else holds. A piece with its own spring joint is stripped when ortakeser is
 * off: it shrinks to zero scale and loses its own spring joint and those of its active children.
 */
#include "rescue/Kesici.h"

#include <string>

#include "platform/physics/SpringJoint.h"
#include "rescue/RescueFixture.h"

namespace pawmend::testing {
namespace {

using engine::vec3;

class KesiciTest : public RescueTest {
protected:
    // A cloth piece with a spring joint (if asked), an active child with one and an inactive
    // child with one.
    engine::SceneObject& piece(const std::string& name, bool ownJoint) {
        engine::SceneObject& made = app.createObject(name);
        made.addComponent<engine::BoxCollider>();
        if (ownJoint) made.addComponent<engine::SpringJoint>();
        app.createObject("Thread", &made).addComponent<engine::SpringJoint>();
        engine::SceneObject& hidden = app.createObject("Hidden", &made);
        hidden.addComponent<engine::SpringJoint>();
        hidden.setActive(false);
        return made;
    }
    // Counts the joints on this object alone, so parent and children can be checked separately.
    static int springsOn(engine::SceneObject& object) {
        return static_cast<int>(object.getComponents<engine::SpringJoint>().size());
    }
};

TEST_F(KesiciTest, RemovesMiddlePiecesAndStripsTheSpringJointsOfWhatItTouches) {
    // In the table, destroyed follows from the name alone, and stripped is ownJoint without
    // ortakeser. The children's joints do not count as the piece's own, so a "Parca" without one
    // is left untouched.
    struct Case {
        const char* name;
        bool ownJoint, ortakeser;
        bool destroyed, stripped;
    };
    const Case cases[] = {
        {"Orta", true, false, true, true},   {"Orta", true, true, true, false},   {"Orta", false, false, true, false},
        {"Parca", true, false, false, true}, {"Parca", true, true, false, false}, {"Parca", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.ownJoint ? " with a joint" : " without a joint") +
                     (c.ortakeser ? ", ortakeser" : ""));
        app.destroySceneObjectsNow();
        auto* cutter = app.createObject("Cutter").addComponent<Kesici>();
        cutter->ortakeser = c.ortakeser;
        engine::SceneObject& touched = piece(c.name, c.ownJoint);
        // This reference turns null once the object is destroyed, so it can be tested when the
        // plain references can no longer be used.
        engine::Ref<engine::SceneObject> alive(&touched);
        engine::SceneObject& thread = *touched.findChild("Thread");
        engine::SceneObject& hidden = *touched.findChild("Hidden");

        engine::ComponentCallbacks::triggerEnter(*cutter, *touched.getComponent<engine::Collider>());
        // Checked before the frame, while a destroyed "Orta" can still be read. This is the only
        // place where stripping is visible for such a piece.
        EXPECT_EQ(touched.transform().localScale() == vec3(0.0f), c.stripped);
        frames(1);
        EXPECT_EQ(alive == nullptr, c.destroyed);
        if (c.destroyed) continue;
        EXPECT_EQ(springsOn(touched), c.ownJoint && !c.stripped ? 1 : 0);
        EXPECT_EQ(springsOn(thread), c.stripped ? 0 : 1);
        EXPECT_EQ(springsOn(hidden), 1) << "inactive descendants keep theirs";
    }
}

}  // namespace
}  // namespace pawmend::testing
