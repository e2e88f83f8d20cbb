#include "shell/Singleton.h"

#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

class Director final : public Singleton<Director> {
public:
    static void Describe(engine::ClassInfo<Director>& info) {
        info.classFields(&Singleton<Director>::ResetClassFields);
    }
};

class Helper final : public Singleton<Helper> {
public:
    static void Describe(engine::ClassInfo<Helper>& info) { info.classFields(&Singleton<Helper>::ResetClassFields); }
};

class SingletonTest : public TestApp {
protected:
    Director* makeDirector(const char* name = "Director") {
        engine::SceneObject& object = app.createObject(name);
        return object.addComponent<Director>();
    }
};

TEST_F(SingletonTest, NoneBeforeAnyComponentAndEveryCallSearchesAgain) {
    app.createObject("Empty");
    EXPECT_EQ(Director::Instance(), nullptr);
    EXPECT_EQ(Director::Instance(), nullptr);

    Director* director = makeDirector();
    EXPECT_EQ(Director::Instance(), director);  // the earlier miss was not remembered
}

TEST_F(SingletonTest, AComponentOnAnInactiveObjectIsNotFound) {
    engine::SceneObject& object = app.createObject("Director");
    object.setActive(false);
    Director* director = object.addComponent<Director>();
    EXPECT_EQ(Director::Instance(), nullptr);
    object.setActive(true);
    EXPECT_EQ(Director::Instance(), director);
}

TEST_F(SingletonTest, OnceFoundItIsCachedWithoutSearching) {
    Director* director = makeDirector();
    ASSERT_EQ(Director::Instance(), director);

    // A search would now miss it (inactive) or find another; the cache still answers.
    director->object().setActive(false);
    makeDirector("Second");
    EXPECT_EQ(app.findComponent<Director>()->object().name(), "Second");
    EXPECT_EQ(Director::Instance(), director);
}

TEST_F(SingletonTest, AfterASceneLoadTheNewScenesComponentIsFound) {
    Director* old = makeDirector();
    ASSERT_EQ(Director::Instance(), old);

    // A scene load: the old objects go at the end of the frame and the new ones come right after.
    app.destroySceneObjectsNow();
    EXPECT_EQ(Director::Instance(), nullptr);
    Director* fresh = makeDirector();
    EXPECT_EQ(Director::Instance(), fresh);

    // The same through a frame: the destroyed one is never handed out.
    fresh->object().destroy();
    EXPECT_EQ(Director::Instance(), fresh);  // still alive until the end of the frame
    frames(1);
    Director* third = makeDirector("Third");
    EXPECT_EQ(Director::Instance(), third);
}

TEST_F(SingletonTest, EachClassHasItsOwnInstance) {
    Director* director = makeDirector();
    EXPECT_EQ(Helper::Instance(), nullptr);
    Helper* helper = app.createObject("Helper").addComponent<Helper>();
    EXPECT_EQ(Director::Instance(), director);
    EXPECT_EQ(Helper::Instance(), helper);
}

}  // namespace
