#include "platform/render/RenderSceneSections.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/App.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneSectionRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

bool readNumber(const json& value, float& out, std::string& error) {
    if (!value.is_number()) {
        error = "expected a number, got " + scene_values::describe(value);
        return false;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        error = "expected a number within the range of a float, got " + scene_values::describe(value);
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// [r, g, b] or [r, g, b, a] in 0-1, or "#rrggbb" / "#rrggbbaa".
bool readColour(const json& value, Color& out, std::string& error) {
    error = "expected a colour ([r, g, b, a] or \"#rrggbb\"), got " + scene_values::describe(value);
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        float channels[4] = {0, 0, 0, 1};
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            const std::string pair = text.substr(1 + i * 2, 2);
            char* end = nullptr;
            const long channel = std::strtol(pair.c_str(), &end, 16);
            if (end != pair.c_str() + 2) return false;
            channels[i] = static_cast<float>(channel) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float channels[4] = {0, 0, 0, 1};
    std::string ignored;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!readNumber(value[i], channels[i], ignored)) return false;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool readFlag(const json& value, bool& out, std::string& error) { return scene_values::readBool(value, out, error); }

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
            ok = readColour(it.value(), colour, problem);
            if (ok) material.setColour(colour);
        } else if (key == "renderQueue") {
            int queue = 0;
            ok = scene_values::readInt(it.value(), queue, problem);
            if (ok) material.setRenderQueue(queue);
        } else if (key == "alphaCutoff" || key == "blended" || key == "unlit") {
            bool on = false;
            ok = readFlag(it.value(), on, problem);
            if (ok && key == "alphaCutoff") material.setAlphaCutoff(on);
            if (ok && key == "blended") material.setBlended(on);
            if (ok && key == "unlit") material.setUnlit(on);
        } else if (key == "floats") {
            if (!it.value().is_object()) {
                ok = false;
                problem = "expected an object of numbers, got " + scene_values::describe(it.value());
            }
            for (auto property = it.value().begin(); ok && property != it.value().end(); ++property) {
                float number = 0.0f;
                ok = readNumber(property.value(), number, problem);
                if (ok) {
                    material.setFloatProperty(property.key(), number);
                } else {
                    problem = "\"" + property.key() + "\": " + problem;
                }
            }
        } else {
            error = "material \"" + name + "\": unknown key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            error = "material \"" + name + "\", \"" + key + "\": " + problem;
            return false;
        }
    }
    return true;
}

// {"generator": "box", <parameter>: number or [numbers], "colour": ...}, or just "box".
MeshPtr readMesh(const std::string& name, const json& value, const MeshGenerators& generators, std::string& error) {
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
                ok = readColour(it.value(), colour, problem);
                if (ok) parameters.set("colour", {colour.r, colour.g, colour.b, colour.a});
            } else if (it.value().is_array() && !it.value().empty() && it.value().size() <= 4) {
                std::vector<float> numbers(it.value().size());
                for (size_t i = 0; ok && i < numbers.size(); ++i) ok = readNumber(it.value()[i], numbers[i], problem);
                if (ok) parameters.set(key, std::move(numbers));
            } else if (it.value().is_number()) {
                float number = 0.0f;
                ok = readNumber(it.value(), number, problem);
                if (ok) parameters.set(key, number);
            } else {
                ok = false;
                problem = "expected a number or a list of 1 to 4 numbers, got " + scene_values::describe(it.value());
            }
            if (!ok) {
                error = "mesh \"" + name + "\", \"" + key + "\": " + problem;
                return nullptr;
            }
        }
        if (generator.empty()) {
            error = "mesh \"" + name + "\": \"generator\" is missing";
            return nullptr;
        }
    } else {
        error = "mesh \"" + name + "\": expected a generator's name or an object, got " + scene_values::describe(value);
        return nullptr;
    }
    std::string problem;
    MeshPtr mesh = generators.build(generator, parameters, name, &problem);
    if (!mesh) error = "mesh \"" + name + "\": " + problem;
    return mesh;
}

class MaterialsSection final : public SceneSectionContent {
public:
    std::vector<std::pair<std::string, Material>> materials;
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        for (const auto& [name, material] : materials) assets.addMaterial(name, std::make_shared<Material>(material));
    }
};

class MeshesSection final : public SceneSectionContent {
public:
    std::vector<std::pair<std::string, MeshPtr>> meshes;  // built when parsed; copied on each load
    void apply(App& app) const override {
        RenderAssets& assets = app.module<RenderAssets>();
        for (const auto& [name, mesh] : meshes) assets.addMesh(name, std::make_shared<Mesh>(*mesh));
    }
};

}  // namespace

void registerRenderSceneSections(App& app) {
    SceneSectionRegistry& sections = app.scenes().sections();
    sections.add("materials", [](const json& value, std::string& error) -> std::unique_ptr<SceneSectionContent> {
        if (!value.is_object()) {
            error = "expected an object of named materials, got " + scene_values::describe(value);
            return nullptr;
        }
        auto content = std::make_unique<MaterialsSection>();
        for (auto it = value.begin(); it != value.end(); ++it) {
            Material material(it.key());
            if (!readMaterial(it.key(), it.value(), material, error)) return nullptr;
            content->materials.emplace_back(it.key(), std::move(material));
        }
        return content;
    });
    sections.add("meshes", [&app](const json& value, std::string& error) -> std::unique_ptr<SceneSectionContent> {
        if (!value.is_object()) {
            error = "expected an object of named meshes, got " + scene_values::describe(value);
            return nullptr;
        }
        const MeshGenerators& generators = app.module<RenderAssets>().generators();
        auto content = std::make_unique<MeshesSection>();
        for (auto it = value.begin(); it != value.end(); ++it) {
            MeshPtr mesh = readMesh(it.key(), it.value(), generators, error);
            if (!mesh) return nullptr;
            content->meshes.emplace_back(it.key(), std::move(mesh));
        }
        return content;
    });
}

}  // namespace engine
