/*
 * Turns the "materials", "meshes", "animators" and "clips" sections of a scene file into assets in
 * RenderAssets. registerRenderSceneSections gives the scene registry a parser for each of them,
 * plus callbacks that tell whether an asset name exists. A parser returns a section object holding
 * finished entries, or null with a message; the entries reach RenderAssets only when that object's
 * apply runs. The read helpers stop at the first fault, and callers put their own place in front
 * of the message, so an error leads from the named entry down to the offending item.
 */
#include "platform/render/RenderSceneSections.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/TexturesSection.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSectionRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// Applies the keys to `material` one at a time, so a key left out keeps the value the Material was
// constructed with. On failure the material may already hold some of the settings; the caller
// drops it then.
bool readMaterial(const std::string& name, const json& value, Material& material, std::string& error) {
    if (!value.is_object()) {
        error = "expected an object, got " + scene_values::describe(value);
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        std::string problem;
        bool ok = true;
        if (key == "colour") {
            Color colour;
            ok = scene_values::readColour(it.value(), colour, problem);
            if (ok) material.setColour(colour);
        } else if (key == "texture") {
            std::string texture;
            ok = scene_values::readString(it.value(), texture, problem);
            if (ok) material.setTexture(texture);
        } else if (key == "renderQueue") {
            int queue = 0;
            ok = scene_values::readInt(it.value(), queue, problem);
            if (ok) material.setRenderQueue(queue);
        } else if (key == "alphaCutoff" || key == "blended" || key == "unlit") {
            // The three flags share one read, and the key then picks the setter. A failed read
            // calls none of them, and the message is added after the chain.
            bool on = false;
            ok = scene_values::readBool(it.value(), on, problem);
            if (ok && key == "alphaCutoff") material.setAlphaCutoff(on);
            if (ok && key == "blended") material.setBlended(on);
            if (ok && key == "unlit") material.setUnlit(on);
        } else if (key == "floats") {
            if (!it.value().is_object()) {
                ok = false;
                problem = "expected an object of numbers, got " + scene_values::describe(it.value());
            }
            // `ok` in the loop condition stops at the first bad number, so `problem` still
            // describes that property when the loop ends. The property's name goes in front here,
            // and the material's name and "floats" are added below.
            for (auto property = it.value().begin(); ok && property != it.value().end(); ++property) {
                float number = 0.0f;
                ok = scene_values::readFloat(property.value(), number, problem);
                if (ok) {
                    material.setFloatProperty(property.key(), number);
                } else {
                    problem = quotedText(property.key()) + ": " + problem;
                }
            }
        } else {
            // Returns at once, as there is no value to report on. A misspelt key is therefore an
            // error and not silently skipped.
            error = "material " + quotedText(name) + ": unknown key " + quotedText(key);
            return false;
        }
        if (!ok) {
            error = "material " + quotedText(name) + ", " + quotedText(key) + ": " + problem;
            return false;
        }
    }
    return true;
}

// {"generator": "box", <parameter>: number or [numbers], "colour": ...}, or just "box".
MeshPtr readMesh(const std::string& name, const json& value, const MeshGenerators& generators, std::string& error) {
    // Collects the generator's name and its parameters in whatever order the keys come, then
    // builds once at the end. A bare string leaves `parameters` empty, so "box" and {"generator":
    // "box"} ask for the same mesh.
    std::string generator;
    MeshParameters parameters;
    if (value.is_string()) {
        generator = value.get<std::string>();
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            std::string problem;
            bool ok = true;
            if (key == "generator") {
                ok = scene_values::readString(it.value(), generator, problem);
            } else if (key == "colour") {
                Color colour;
                ok = scene_values::readColour(it.value(), colour, problem);
                // Stored as four floats, so a generator gets the same form however readColour
                // accepts the colour to be written.
                if (ok) parameters.set("colour", {colour.r, colour.g, colour.b, colour.a});
            } else if (it.value().is_array() && !it.value().empty() && it.value().size() <= 4) {
                // Sized up front so that each element is read into its own slot. [1, 2, 3] becomes
                // three floats under the key, while [] and a list of five fall through to the
                // error branch.
                std::vector<float> numbers(it.value().size());
                for (size_t i = 0; ok && i < numbers.size(); ++i) {
                    ok = scene_values::readFloat(it.value()[i], numbers[i], problem);
                }
                if (ok) parameters.set(key, std::move(numbers));
            } else if (it.value().is_number()) {
                // The key is passed on without checking that the generator knows it; here only the
                // shape of the value is tested.
                float number = 0.0f;
                ok = scene_values::readFloat(it.value(), number, problem);
                if (ok) parameters.set(key, number);
            } else {
                ok = false;
                problem = "expected a number or a list of 1 to 4 numbers, got " + scene_values::describe(it.value());
            }
            if (!ok) {
                error = "mesh " + quotedText(name) + ", " + quotedText(key) + ": " + problem;
                return nullptr;
            }
        }
        // Tested after the loop because "generator" may come after other keys. An empty name
        // counts as missing too.
        if (generator.empty()) {
            error = "mesh " + quotedText(name) + ": \"generator\" is missing";
            return nullptr;
        }
    } else {
        error = "mesh " + quotedText(name) + ": expected a generator's name or an object, got " +
                scene_values::describe(value);
        return nullptr;
    }
    std::string problem;
    // The mesh is built while the file is being parsed, so a generator's refusal is reported as an
    // error in the file and not at load time.
    MeshPtr mesh = generators.build(generator, parameters, name, &problem);
    if (!mesh) error = "mesh " + quotedText(name) + ": " + problem;
    return mesh;
}

bool allDigits(const std::string& text) {
    // At most five digits, so the largest accepted index is 99999 and the std::stoi in readState
    // can't overflow an int. "40" is an index; "100000", "-1" and "" are not, and are taken as
    // shape names.
    return !text.empty() && text.size() < 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// {"name": "injured", "when": {"isInjured": true}, "blendShapes": {"sad": 100, "1": 40},
//  "rotations": {"Body/Head": [40, 0, 0]}}; blend shapes by name, or by index as digits.
bool readState(const json& value, const std::vector<std::string>& parameters, AnimatorState& state,
               std::string& error) {
    // Fills `state` from one entry of "states". `parameters` must already hold the controller's
    // full list, since conditions are checked against it. Only "name" is required; without the
    // other keys the matching lists stay empty.
    if (!value.is_object()) {
        error = "expected an object, got " + scene_values::describe(value);
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        const json& entry = it.value();
        std::string problem;
        bool ok = true;
        if (key == "name") {
            ok = scene_values::readString(entry, state.name, problem);
        } else if (key == "when" || key == "blendShapes" || key == "rotations") {
            // Checked once for the three keys that hold named items, so the loop below can rely on
            // item.key(), which nlohmann::json offers for objects only.
            if (!entry.is_object()) {
                error = quotedText(key) + ": expected an object, got " + scene_values::describe(entry);
                return false;
            }
            for (auto item = entry.begin(); ok && item != entry.end(); ++item) {
                const std::string& itemName = item.key();
                if (key == "when") {
                    // The value is read first and the name checked second, so a condition with
                    // both wrong reports the value. With parameters ["isInjured"], {"isHurt":
                    // true} fails as an unknown parameter.
                    AnimatorCondition condition{itemName, true};
                    ok = scene_values::readBool(item.value(), condition.value, problem);
                    if (ok && std::find(parameters.begin(), parameters.end(), itemName) == parameters.end()) {
                        ok = false;
                        problem = "no parameter " + quotedText(itemName);
                    }
                    // Added even when the read failed. That does no harm, because a false result
                    // makes the callers discard the state and the controller it belongs to.
                    state.conditions.push_back(condition);
                } else if (key == "blendShapes") {
                    BlendShapeTarget target;
                    // Either `index` or `shape` is set, and the other keeps its default: "1" sets
                    // index 1, "sad" sets shape "sad".
                    if (allDigits(itemName)) {
                        target.index = std::stoi(itemName);
                    } else {
                        target.shape = itemName;
                    }
                    ok = scene_values::readFloat(item.value(), target.weight, problem);
                    state.blendShapes.push_back(target);
                } else {
                    RotationTarget target{itemName, vec3(0.0f)};
                    ok = scene_values::readVec3(item.value(), target.eulerDegrees, problem);
                    state.rotations.push_back(target);
                }
                // First of several prefixes. A bad weight for "sad" in state 1 ends up as the
                // animator's name, "state 1", "blendShapes", "sad" and then the reader's message.
                if (!ok) problem = quotedText(itemName) + ": " + problem;
            }
        } else {
            error = "unknown key " + quotedText(key);
            return false;
        }
        if (!ok) {
            error = quotedText(key) + ": " + problem;
            return false;
        }
    }
    // Covers both a missing "name" and one given as an empty string.
    if (state.name.empty()) {
        error = "\"name\" is missing";
        return false;
    }
    return true;
}

// {"parameters": ["isInjured"], "transitionTime": 0.3, "states": [<state>, ...]}
bool readController(const json& value, AnimatorController& controller, std::string& error) {
    // Needs controller.name to be set by the caller, as the messages below begin with it.
    // "parameters", "transitionTime" and "states" may each be left out, and the controller then
    // keeps its defaults for them.
    const std::string where = "animator " + quotedText(controller.name);
    if (!value.is_object()) {
        error = where + ": expected an object, got " + scene_values::describe(value);
        return false;
    }
    // Parameters first, so that states may be written before them.
    if (const auto parameters = value.find("parameters"); parameters != value.end()) {
        if (!parameters->is_array()) {
            error = where + ", \"parameters\": expected a list of names, got " + scene_values::describe(*parameters);
            return false;
        }
        for (const json& parameter : *parameters) {
            std::string name;
            if (!scene_values::readString(parameter, name, error)) {
                error = where + ", \"parameters\": " + error;
                return false;
            }
            controller.parameters.push_back(name);
        }
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        std::string problem;
        // Already read above; without this line the key would end in the unknown-key error.
        if (key == "parameters") continue;
        if (key == "transitionTime") {
            float seconds = 0.0f;
            if (!scene_values::readFloat(it.value(), seconds, problem)) {
                error = where + ", \"transitionTime\": " + problem;
                return false;
            }
            controller.transitionTime = seconds;
        } else if (key == "states") {
            if (!it.value().is_array()) {
                error = where + ", \"states\": expected a list of states, got " + scene_values::describe(it.value());
                return false;
            }
            // An index loop, because states are reported by position, counted from 0. The name
            // can't serve for that, since it may be the very thing that is missing.
            for (size_t i = 0; i < it.value().size(); ++i) {
                AnimatorState state;
                if (!readState(it.value()[i], controller.parameters, state, problem)) {
                    error = where + ", state " + std::to_string(i) + ": " + problem;
                    return false;
                }
                // Added only once the whole state has been read, in file order.
                controller.states.push_back(std::move(state));
            }
        } else {
            error = where + ": unknown key " + quotedText(key);
            return false;
        }
    }
    return true;
}

// {"path": "Sleeve", "channel": "position", "keys": [[0, [0, 0, 0]], [1, [2, 0, 0]]]}
bool readTrack(const json& value, ClipTrack& track, std::string& error) {
    // Fills `track` from one entry of "tracks". Only "keys" is required; without "path" or
    // "channel" the track keeps the defaults of ClipTrack.
    if (!value.is_object()) {
        error = "expected an object, got " + scene_values::describe(value);
        return false;
    }
    bool hasKeys = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        std::string problem;
        bool ok = true;
        if (key == "path") {
            ok = scene_values::readString(it.value(), track.path, problem);
        } else if (key == "channel") {
            std::string channel;
            ok = scene_values::readString(it.value(), channel, problem);
            // `ok` is tested in each branch so that a failed string read falls through the chain
            // with its own message, and isn't reported as an unknown channel.
            if (ok && channel == "position") {
                track.channel = ClipChannel::Position;
            } else if (ok && channel == "rotation") {
                track.channel = ClipChannel::Rotation;
            } else if (ok && channel == "scale") {
                track.channel = ClipChannel::Scale;
            } else if (ok) {
                ok = false;
                problem = "expected \"position\", \"rotation\" or \"scale\", got " + quotedText(channel);
            }
        } else if (key == "keys") {
            // Set as soon as the key is seen, so that an empty or malformed list gets its own
            // error and not "missing".
            hasKeys = true;
            const json& keys = it.value();
            if (!keys.is_array() || keys.empty()) {
                ok = false;
                problem = "expected a list of [time, [x, y, z]], got " + scene_values::describe(keys);
            }
            for (size_t i = 0; ok && i < keys.size(); ++i) {
                ClipKey clipKey;
                // The order matters: the array and size tests come before [0] and [1], because
                // nlohmann::json doesn't check the bounds of a const array there.
                ok = keys[i].is_array() && keys[i].size() == 2 &&
                     scene_values::readFloat(keys[i][0], clipKey.time, problem) &&
                     scene_values::readVec3(keys[i][1], clipKey.value, problem);
                if (!ok) {
                    // Replaces the message from readFloat or readVec3 with the expected form of
                    // the whole key, which also covers the case where no reader ran.
                    problem = "key " + std::to_string(i) + ": expected [time, [x, y, z]], got " +
                              scene_values::describe(keys[i]);
                } else if (clipKey.time < 0.0f || (!track.keys.empty() && clipKey.time < track.keys.back().time)) {
                    // Times are compared with the key before, so the list is kept in ascending
                    // order. 0, 1, 1 passes, as equal times are allowed; 0, 1, 0.5 fails at key 2,
                    // and a first time of -1 fails at key 0.
                    ok = false;
                    problem = "key " + std::to_string(i) + ": times must start at 0 or later and not go back";
                }
                track.keys.push_back(clipKey);
            }
        } else {
            error = "unknown key " + quotedText(key);
            return false;
        }
        if (!ok) {
            error = quotedText(key) + ": " + problem;
            return false;
        }
    }
    if (!hasKeys) {
        error = "\"keys\" is missing";
        return false;
    }
    return true;
}

// {"looping": false, "tracks": [<track>, ...]}
bool readClip(const json& value, Clip& clip, std::string& error) {
    // Needs clip.name to be set by the caller for the messages. Both keys are optional: without
    // "tracks" the clip has none, and without "looping" it keeps its default.
    const std::string where = "clip " + quotedText(clip.name);
    if (!value.is_object()) {
        error = where + ": expected an object, got " + scene_values::describe(value);
        return false;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        std::string problem;
        if (key == "looping") {
            if (!scene_values::readBool(it.value(), clip.looping, problem)) {
                error = where + ", \"looping\": " + problem;
                return false;
            }
        } else if (key == "tracks") {
            if (!it.value().is_array()) {
                error = where + ", \"tracks\": expected a list of tracks, got " + scene_values::describe(it.value());
                return false;
            }
            for (size_t i = 0; i < it.value().size(); ++i) {
                ClipTrack track;
                if (!readTrack(it.value()[i], track, problem)) {
                    error = where + ", track " + std::to_string(i) + ": " + problem;
                    return false;
                }
                // A track is added only after it was read in full, so clip.tracks never holds a
                // partly read one.
                clip.tracks.push_back(std::move(track));
            }
        } else {
            error = where + ": unknown key " + quotedText(key);
            return false;
        }
    }
    return true;
}

// Whether a parsed document's section of type S names `name`.
template <class S>
bool documentDefines(const SceneDocument& document, std::string_view name) {
    // The dynamic_cast picks out the sections of type S and gives null for others, which are
    // skipped. The answer comes from the parsed document alone, so names count before they have
    // been applied to the App.
    for (const auto& section : document.sections) {
        const auto* typed = dynamic_cast<const S*>(section.get());
        if (typed && typed->defines(name)) return true;
    }
    return false;
}

// The parsed "materials" section. It keeps the App it was parsed for because check() is given only
// the document and must also look among the App's textures; apply() uses the App passed to it.
class MaterialsSection final : public SceneSectionContent {
public:
    explicit MaterialsSection(App& owner) : app(owner) {}
    App& app;
    std::vector<std::pair<std::string, Material>> materials;
    bool defines(std::string_view name) const {
        return std::any_of(materials.begin(), materials.end(),
                           [name](const auto& entry) { return entry.first == name; });
    }
    void apply(App& target) const override {
        RenderAssets& assets = target.module<RenderAssets>();
        // Each apply makes a new Material from the parsed one, so replacing settings on a loaded
        // material doesn't change what the next load starts from.
        for (const auto& [name, material] : materials) assets.addMaterial(name, std::make_shared<Material>(material));
    }
    // A texture may be defined by the file's "textures" section (before or after this one) or
    // be one the App has.
    bool check(const SceneDocument& document, std::string& error) const override {
        for (const auto& [name, material] : materials) {
            const std::string& texture = material.texture();
            // An empty name means the material has no texture and passes. The document is asked
            // before the App, so a texture that this same file brings in is enough.
            if (texture.empty() || documentDefinesTexture(document, texture, false) ||
                app.module<RenderAssets>().texture(texture))
                continue;
            error = "material " + quotedText(name) + ", \"texture\": no texture is named " + quotedText(texture);
            return false;
        }
        return true;
    }
};

// The parsed "meshes" section. Its pointers are never null, since the parser rejects an entry
// whose mesh couldn't be built, and apply() relies on that when it dereferences them.
class MeshesSection final : public SceneSectionContent {
public:
    std::vector<std::pair<std::string, MeshPtr>> meshes;  // built when parsed; copied on each load
    bool defines(std::string_view name) const {
        return std::any_of(meshes.begin(), meshes.end(), [name](const auto& entry) { return entry.first == name; });
    }
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        // The App gets its own Mesh object, so a change made to it after loading doesn't reach the
        // one kept here for further loads.
        for (const auto& [name, mesh] : meshes) assets.addMesh(name, std::make_shared<Mesh>(*mesh));
    }
};

// The parsed "animators" section. The name is kept in the controller itself, so there is no
// separate key, and apply() hands over the same pointers each time without copying.
class AnimatorsSection final : public SceneSectionContent {
public:
    std::vector<AnimatorControllerPtr> controllers;  // immutable, so shared by every load
    bool defines(std::string_view name) const {
        return std::any_of(controllers.begin(), controllers.end(),
                           [name](const auto& entry) { return entry->name == name; });
    }
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        for (const AnimatorControllerPtr& controller : controllers)
            assets.addAnimatorController(controller->name, controller);
    }
};

// The parsed "clips" section, which works as AnimatorsSection does: the clip carries its name, and
// loads share the object.
class ClipsSection final : public SceneSectionContent {
public:
    std::vector<ClipPtr> clips;  // immutable, so shared by every load
    bool defines(std::string_view name) const {
        return std::any_of(clips.begin(), clips.end(), [name](const auto& entry) { return entry->name == name; });
    }
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        for (const ClipPtr& clip : clips) assets.addClip(clip->name, clip);
    }
};

// A section that is an object of named entries, read one by one into a new `Content`.
template <class Content, class ReadEntry>
std::unique_ptr<SceneSectionContent> readNamedEntries(const json& value, const char* what, std::string& error,
                                                      ReadEntry readEntry) {
    // All or nothing: the first entry that `readEntry` refuses drops the content read so far, and
    // the caller gets null with the message in `error`. An empty object is valid and gives a
    // section without entries. `Content` must be default-constructible.
    if (!value.is_object()) {
        error = std::string("expected an object of named ") + what + ", got " + scene_values::describe(value);
        return nullptr;
    }
    auto content = std::make_unique<Content>();
    // nlohmann::json keeps object keys sorted and unique, so entries come in name order, whatever
    // their order in the file, and no name turns up twice in a section.
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!readEntry(it.key(), it.value(), *content, error)) return nullptr;
    }
    return content;
}

}  // namespace

// Adds the asset-kind callbacks and the section parsers to the App's scene registry. Most of the
// lambdas hold `app` by reference and look up RenderAssets when called, so the App must outlive
// them, and assets added after this call are found as well.
void registerRenderSceneSections(App& app) {
    SceneSectionRegistry& sections = app.scenes().sections();
    // Fields naming assets must name one the scene defines or the App already has.
    sections.addAssetKind("material", [&app](const SceneDocument& document, std::string_view name) {
        return documentDefines<MaterialsSection>(document, name) || app.module<RenderAssets>().material(name);
    });
    sections.addAssetKind("mesh", [&app](const SceneDocument& document, std::string_view name) {
        // Uses hasMesh and not mesh, so that checking a name doesn't build a generator's mesh. A
        // generator's name is thus valid in a field even if the scene defines no such mesh.
        return documentDefines<MeshesSection>(document, name) || app.module<RenderAssets>().hasMesh(name);
    });
    sections.addAssetKind("animator", [&app](const SceneDocument& document, std::string_view name) {
        return documentDefines<AnimatorsSection>(document, name) || app.module<RenderAssets>().animatorController(name);
    });
    sections.addAssetKind("clip", [&app](const SceneDocument& document, std::string_view name) {
        return documentDefines<ClipsSection>(document, name) || app.module<RenderAssets>().clip(name);
    });
    // The return type is spelled out because the lambda returns both nullptr and a pointer to the
    // derived section, from which no common type could be deduced.
    sections.add("materials", [&app](const json& value, std::string& error) -> std::unique_ptr<SceneSectionContent> {
        if (!value.is_object()) {
            error = "expected an object of named materials, got " + scene_values::describe(value);
            return nullptr;
        }
        // Made here and not through readNamedEntries, which creates its content without arguments,
        // while a MaterialsSection needs the App. The rules are the same: one bad entry fails the
        // whole section.
        auto content = std::make_unique<MaterialsSection>(app);
        for (auto it = value.begin(); it != value.end(); ++it) {
            Material material(it.key());
            if (!readMaterial(it.key(), it.value(), material, error)) return nullptr;
            content->materials.emplace_back(it.key(), std::move(material));
        }
        return content;
    });
    registerTexturesSection(app);
    sections.add("meshes", [&app](const json& value, std::string& error) {
        // Fetched at each parse, so generators registered after this function ran can be used. The
        // reference is needed only until readNamedEntries returns.
        const MeshGenerators& generators = app.module<RenderAssets>().generators();
        return readNamedEntries<MeshesSection>(
            value, "meshes", error,
            [&generators](const std::string& name, const json& entry, MeshesSection& content, std::string& problem) {
                MeshPtr mesh = readMesh(name, entry, generators, problem);
                if (!mesh) return false;
                content.meshes.emplace_back(name, std::move(mesh));
                return true;
            });
    });
    sections.add("animators", [](const json& value, std::string& error) {
        return readNamedEntries<AnimatorsSection>(
            value, "animators", error,
            [](const std::string& name, const json& entry, AnimatorsSection& content, std::string& problem) {
                auto controller = std::make_shared<AnimatorController>();
                // Set before reading, because readController starts its messages with the name.
                // The object is filled through this non-const pointer first and shared only once
                // it is complete.
                controller->name = name;
                if (!readController(entry, *controller, problem)) return false;
                content.controllers.push_back(std::move(controller));
                return true;
            });
    });
    sections.add("clips", [](const json& value, std::string& error) {
        return readNamedEntries<ClipsSection>(
            value, "clips", error,
            [](const std::string& name, const json& entry, ClipsSection& content, std::string& problem) {
                auto clip = std::make_shared<Clip>();
                // As for animators, the name must be there before readClip runs; a clip that fails
                // is released here and never enters the section.
                clip->name = name;
                if (!readClip(entry, *clip, problem)) return false;
                content.clips.push_back(std::move(clip));
                return true;
            });
    });
}

}  // namespace engine
