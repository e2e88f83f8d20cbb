// Walks of an object and its descendants: hierarchy order, what "active only" skips, and what a
// walk made while a scene is still being set up sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

class Mark : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Mark>&) {}
};

// In "when created", counts the marks it finds below itself, active ones only.
class Counter : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Counter>&) {}
    size_t marksAtCreation = 0;
    size_t objectsAtCreation = 0;

protected:
    void onCreated() override {
        marksAtCreation = object().getComponentsInChildren<Mark>().size();
        objectsAtCreation = object().selfAndDescendants().size();
    }
};

std::vector<std::string> names(const std::vector<engine::SceneObject*>& objects) {
    std::vector<std::string> out;
    out.reserve(objects.size());
    for (const engine::SceneObject* o : objects) out.push_back(o->name());
    return out;
}

class HierarchyWalk : public TestApp {
protected:
    HierarchyWalk() {
        app.classes().add<Mark>("Mark");
        app.classes().add<Counter>("Counter");
    }
    // root ─ a ─ a1
    //      │   └ a2 (inactive) ─ a21
    //      └ b (inactive) ─ b1
    //      └ c
    engine::SceneObject& build() {
        engine::SceneObject& root = app.createObject("root");
        engine::SceneObject& a = app.createObject("a", &root);
        app.createObject("a1", &a);
        engine::SceneObject& a2 = app.createObject("a2", &a);
        app.createObject("a21", &a2);
        engine::SceneObject& b = app.createObject("b", &root);
        app.createObject("b1", &b);
        app.createObject("c", &root);
        a2.setActive(false);
        b.setActive(false);
        for (engine::SceneObject* o : root.selfAndDescendants(true)) o->addComponent<Mark>();
        root.addComponent<Mark>();  // two on the root
        return root;
    }
};

TEST_F(HierarchyWalk, ParentsComeBeforeChildrenAndInactiveBranchesAreSkipped) {
    engine::SceneObject& root = build();
    EXPECT_EQ(names(root.selfAndDescendants()), (std::vector<std::string>{"root", "a", "a1", "c"}));
    EXPECT_EQ(names(root.selfAndDescendants(true)),
              (std::vector<std::string>{"root", "a", "a1", "a2", "a21", "b", "b1", "c"}));
    const std::vector<Mark*> active = root.getComponentsInChildren<Mark>();
    ASSERT_EQ(active.size(), 5u);
    EXPECT_EQ(&active[0]->object(), &root);
    EXPECT_EQ(&active[1]->object(), &root);
    EXPECT_EQ(active[4]->object().name(), "c");
    EXPECT_EQ(root.getComponentsInChildren<Mark>(true).size(), 9u);

    // The walk's own object always counts, even when it is inactive itself; activity below it is
    // judged by the descendants' own flags.
    engine::SceneObject& b = *root.findChild("b");
    EXPECT_EQ(names(b.selfAndDescendants()), (std::vector<std::string>{"b", "b1"}));
    EXPECT_EQ(b.getComponentInChildren<Mark>(), b.getComponent<Mark>());
    EXPECT_EQ(root.findChild("a")->findChild("a2")->getComponentInChildren<Mark>()->object().name(), "a2");
}

// A component that walks its active descendants in "when created" sees them while the scene is
// still being set up (no descendant is live yet), and a later walk sees the same.
TEST_F(HierarchyWalk, AWalkInWhenCreatedSeesTheDescendantsAboutToBeActive) {
    app.beginConstruction();
    engine::SceneObject& root = build();
    auto* counter = root.addComponent<Counter>();
    EXPECT_FALSE(root.findChild("a")->activeInHierarchy()) << "nothing is live during the construction";
    app.finishConstruction();
    EXPECT_EQ(counter->marksAtCreation, 5u);
    EXPECT_EQ(counter->objectsAtCreation, 4u);
    EXPECT_EQ(root.getComponentsInChildren<Mark>().size(), counter->marksAtCreation);
}

}  // namespace
