#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/log/Log.h"

namespace {

class Lamp : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Lamp>& info) { info.field("watts", &Lamp::watts); }
    int watts = 60;
};

class Bell final : public engine::Component {
public:
    static void Describe(engine::ClassInfo<Bell>& info) { info.field("tone", &Bell::tone); }
    float tone = 440.0f;
};

// A registry whose log is captured.
struct LoggedRegistry {
    LoggedRegistry() { log.redirect(logs); }
    engine::CapturingSink logs;
    engine::Log log;
    engine::ClassRegistry registry{log};
};

struct SecondRegistration {
    const char* what;
    std::function<const engine::ClassDescriptor*(engine::ClassRegistry&)> add;
    bool refused;
    const char* error;  // a fragment of the one error line, when refused
};

// After "Lamp" is registered, a second registration that would give a name two classes or a
// class two names is refused; the first stays whole (its descriptor, fields and factory).
TEST(ClassRegistry, ADuplicateNameOrASecondNameIsRefusedAndTheFirstRegistrationStays) {
    const std::vector<SecondRegistration> cases = {
        {"another class under the taken name", [](auto& r) { return r.template add<Bell>("Lamp"); }, true,
         "the name \"Lamp\" is taken by"},
        {"the same class under a second name", [](auto& r) { return r.template add<Lamp>("Light"); }, true,
         "is registered as \"Lamp\" already; \"Light\" is refused"},
        {"the same class under the same name again", [](auto& r) { return r.template add<Lamp>("Lamp"); }, false, ""},
    };
    for (const SecondRegistration& c : cases) {
        SCOPED_TRACE(c.what);
        LoggedRegistry logged;
        engine::ClassRegistry& r = logged.registry;
        const engine::CapturingSink& caseLogs = logged.logs;
        const engine::ClassDescriptor* lamp = r.add<Lamp>("Lamp");
        ASSERT_NE(lamp, nullptr);

        const engine::ClassDescriptor* second = c.add(r);
        if (c.refused) {
            EXPECT_EQ(second, nullptr);
            ASSERT_EQ(caseLogs.count(engine::LogLevel::Error), 1u);
            EXPECT_TRUE(caseLogs.contains(c.error)) << caseLogs.entries[0].message;
        } else {
            EXPECT_EQ(second, lamp);
            EXPECT_EQ(caseLogs.count(engine::LogLevel::Error), 0u);
        }
        // Both ways of finding the first class still give its own, live descriptor.
        ASSERT_EQ(r.find("Lamp"), lamp);
        ASSERT_EQ(r.find(std::type_index(typeid(Lamp))), lamp);
        EXPECT_EQ(lamp->name, "Lamp");
        EXPECT_NE(lamp->findField("watts"), nullptr);
        auto made = lamp->create();
        EXPECT_NE(dynamic_cast<Lamp*>(made.get()), nullptr);
        EXPECT_EQ(r.find("Light"), nullptr);
        EXPECT_EQ(r.find(std::type_index(typeid(Bell))), nullptr);
        EXPECT_EQ(r.all().size(), 1u);
    }
}

// Code may still make a class that was refused a name: it is registered on first use, under its
// C++ name, or by type only when that name belongs to another class.
TEST(ClassRegistry, AClassUsedByCodeIsRegisteredOnFirstUseWithoutTakingAnotherClassesName) {
    LoggedRegistry logged;
    engine::ClassRegistry& registry = logged.registry;
    const std::string bellName = engine::typeNameOf<Bell>();
    ASSERT_NE(registry.add<Lamp>(bellName), nullptr);
    const engine::ClassDescriptor& bell = registry.get<Bell>();
    EXPECT_EQ(bell.type, std::type_index(typeid(Bell)));
    EXPECT_EQ(&registry.get<Bell>(), &bell);
    EXPECT_EQ(registry.find(std::type_index(typeid(Bell))), &bell);
    EXPECT_EQ(registry.find(bellName)->type, std::type_index(typeid(Lamp)));
    EXPECT_EQ(logged.logs.count(engine::LogLevel::Error), 0u);

    const engine::ClassDescriptor& lamp = *registry.find(std::type_index(typeid(Lamp)));
    EXPECT_EQ(&registry.get<Lamp>(), &lamp);
    EXPECT_EQ(registry.all(), (std::vector<const engine::ClassDescriptor*>{&lamp, &bell}));
}

// Class names in messages are read from the compiler's signature: both compilers' spellings,
// anonymous namespaces spelled as the demangler does, and template arguments kept whole.
TEST(ClassRegistry, TypeNamesComeFromTheCompilersSignature) {
    EXPECT_EQ(engine::typeNameOf<engine::Component>(), "engine::Component");
    EXPECT_EQ(engine::typeNameOf<Bell>(), "(anonymous namespace)::Bell");
    for (auto [signature, name] : {
             std::pair{
                 "std::string engine::typeNameOf() [with T = engine::Camera; std::string = std::basic_string<char>]",
                 "engine::Camera"},
             {"std::string engine::typeNameOf() [T = engine::Camera]", "engine::Camera"},
             {"std::string engine::typeNameOf() [with T = {anonymous}::Bell; std::string = x]",
              "(anonymous namespace)::Bell"},
             {"std::string engine::typeNameOf() [T = Box<std::pair<int, char>, Array[3]>]",
              "Box<std::pair<int, char>, Array[3]>"},
             {"no template argument here", "no template argument here"},
         }) {
        EXPECT_EQ(engine::typeNameFromSignature(signature), name) << signature;
    }
}

}  // namespace
