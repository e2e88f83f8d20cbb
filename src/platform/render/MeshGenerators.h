#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshParameters.h"

namespace engine {

// A named way to build a mesh from parameters; `parameters` lists the names it reads, so a scene
// file that passes any other name is told so.
struct MeshGenerator {
    std::string name;
    std::vector<std::string> parameters;
    std::function<Mesh(const MeshParameters&)> build;
};

// Mesh generators by name: the primitives ("box", "sphere", ...) and shapes with blend shapes.
// Every generator also takes "colour" (as a material's: [r, g, b], [r, g, b, a] or "#rrggbb") for
// its vertex colours.
class MeshGenerators {
public:
    // With the built-in generators.
    MeshGenerators();

    // Adds or replaces a generator.
    void add(MeshGenerator generator);
    const MeshGenerator* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // The generator's mesh, with its name set to `meshName` and vertex colours from "colour".
    // Empty when there is no generator of that name or a parameter is unknown; `error` says which.
    MeshPtr build(std::string_view generatorName, const MeshParameters& parameters, const std::string& meshName,
                  std::string* error = nullptr) const;

private:
    std::map<std::string, MeshGenerator, std::less<>> generators_;
};

}  // namespace engine
