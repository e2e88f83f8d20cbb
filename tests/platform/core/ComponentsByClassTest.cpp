#include <string>
#include <vector>

#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

// An interface a component may take on besides Component, so its address as the interface
// differs from its address as a component.
class Labelled {
public:
    virtual ~Labelled() = default;
    virtual std::string label() const = 0;
};

class Marker : public engine::Component, public Labelled {
public:
    static void Describe(engine::ClassInfo<Marker>&) {}
    std::string label() const override { return name; }
    std::string name;
};

class SpecialMarker final : public Marker {
public:
    static void Describe(engine::ClassInfo<SpecialMarker>&) {}
};

class Other final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Other>&) {}
};

class FindingByClass : public TestApp {
protected:
    template <class T = Marker>
    T& make(const std::string& name) {
        auto* marker = app.createObject(name).addComponent<T>();
        marker->name = name;
        return *marker;
    }
    template <class T>
    std::vector<std::string> labelsOf() {
        std::vector<std::string> labels;
        for (T* found : app.findComponents<T>()) labels.push_back(found->label());
        return labels;
    }
    using Labels = std::vector<std::string>;
};

// Each class's list is kept between queries, so what was made, destroyed or switched off after a
// query must still show in the next one, in creation order, derived classes and interfaces included.
TEST_F(FindingByClass, KeepsUpWithComponentsMadeAndDestroyedBetweenQueries) {
    make("a");
    app.createObject("other").addComponent<Other>();
    EXPECT_EQ(labelsOf<Marker>(), Labels{"a"});

    Marker& b = make<SpecialMarker>("b");
    make("c");
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"a", "b", "c"}));
    EXPECT_EQ(labelsOf<SpecialMarker>(), Labels{"b"});
    EXPECT_EQ(labelsOf<Labelled>(), (Labels{"a", "b", "c"})) << "found as the interface, at the interface's address";
    EXPECT_NE(app.findComponent<Other>(), nullptr);

    b.object().destroy();
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"a", "b", "c"})) << "destruction takes effect at the end of the frame";
    make("c2");  // made after the last query, before the sweep
    app.frame(kFrame);
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"a", "c", "c2"}));
    EXPECT_EQ(app.findComponent<SpecialMarker>(), nullptr);

    // Made after the sweep, before and after another class's query.
    make<SpecialMarker>("d");
    EXPECT_EQ(app.findComponent<SpecialMarker>()->label(), "d");
    make("e").object().setActive(false);
    make("f");
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"a", "c", "c2", "d", "f"}));
    EXPECT_EQ(labelsOf<Labelled>(), (Labels{"a", "c", "c2", "d", "f"}));

    // A class never asked for before sees everything made so far.
    EXPECT_EQ(app.findComponents<engine::Component>().size(), 6u);
}

TEST_F(FindingByClass, ASceneLoadLeavesOnlyTheKeptComponents) {
    make("old");
    make("kept").object().keepAcrossSceneLoads();
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"old", "kept"}));
    app.destroySceneObjectsNow();
    make("new");
    EXPECT_EQ(labelsOf<Marker>(), (Labels{"kept", "new"}));
    app.destroyEverything();
    EXPECT_EQ(app.findComponent<Marker>(), nullptr);
    make("again");
    EXPECT_EQ(labelsOf<Marker>(), Labels{"again"});
}

}  // namespace
