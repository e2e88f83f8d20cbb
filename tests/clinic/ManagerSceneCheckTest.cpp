// A clinic scene file whose dog lists cannot work fails to load with a message naming the place.
#include <string>

#include "clinic/ClinicFixture.h"
#include "platform/scene/SceneManager.h"

namespace pawmend::testing {
namespace {

// Loads a small clinic scene from text once per row, with that row's two dog lists pasted in as
// raw JSON, and compares the result with the exact error message expected. The same message string
// decides whether the load should succeed: an empty one means it should. The scene holds a scar
// dog, a decal dog with a second child for its marks, and a bare dog without one, so a row can go
// wrong by its lists alone.
struct ListCase {
    const char* what;
    const char* scarDogs;
    const char* decalDogs;
    const char* message;  // "" when the scene loads
};

// The clinic fixture is not parameterised itself, so the second base supplies GetParam.
class ManagerSceneCheckTest : public ClinicFixture, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ManagerSceneCheckTest, DogListsAreCheckedAtLoad) {
    const ListCase& c = GetParam();
    const std::string text = std::string(R"({"name": "clinic", "objects": [
        {"name": "Dogs", "children": [
            {"name": "ScarDog", "active": false, "children": [{"name": "Body"}]},
            {"name": "DecalDog", "active": false, "children": [{"name": "Body"}, {"name": "Marks"}]},
            {"name": "Bare", "active": false, "children": [{"name": "Body"}]}]},
        {"name": "Director", "components": [{"type": "Manager", "scarDogList": )") +
                             c.scarDogs + R"(, "decalDogList": )" + c.decalDogs + "}]}]}";
    std::string error;
    // The path names no file to read here, as the text is passed in; it turns up as the prefix of
    // the error messages.
    const bool loaded = app.scenes().loadTextNow(text, "scenes/clinic.json", &error);
    EXPECT_EQ(loaded, *c.message == '\0') << error;
    // Checked on success too, where the error must have stayed empty.
    EXPECT_EQ(error, c.message);
    if (!loaded) {
        // A failed load must not leave a half-built scene behind.
        EXPECT_EQ(app.findObject("Director"), nullptr);
    }
}

// The last argument turns `what` into the test name, so it must be unique and made of letters and
// digits. Element numbers in the messages count from 0: in "noMarkHolder" the bare dog is second
// in its list, hence element 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, ManagerSceneCheckTest,
    ::testing::Values(
        ListCase{"fine", R"(["Dogs/ScarDog"])", R"(["Dogs/DecalDog"])", ""},
        ListCase{
            "emptyScar", "[]", R"(["Dogs/DecalDog"])",
            R"(scenes/clinic.json: object "Director", component "Manager", field "scarDogList": the list is empty; the level needs at least one dog)"},
        ListCase{
            "emptyDecal", R"(["Dogs/ScarDog"])", "[]",
            R"(scenes/clinic.json: object "Director", component "Manager", field "decalDogList": the list is empty; the level needs at least one dog)"},
        ListCase{
            "noMarkHolder", R"(["Dogs/ScarDog"])", R"(["Dogs/DecalDog", "Dogs/Bare"])",
            R"(scenes/clinic.json: object "Director", component "Manager", field "decalDogList": element 1: dog "Dogs/Bare" has no child at index 1 to hold its marks)"},
        ListCase{
            "noneInList", R"(["Dogs/ScarDog", null])", R"(["Dogs/DecalDog"])",
            R"(scenes/clinic.json: object "Director", component "Manager", field "scarDogList": element 1: no dog is set)"}),
    [](const ::testing::TestParamInfo<ListCase>& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace pawmend::testing
