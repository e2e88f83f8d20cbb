#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneDocument.h"

namespace engine {

class App;
class SceneObject;

// Makes the objects of a parsed tree inside the App's open construction (the caller begins it,
// and finishes or abandons it): placement, components and plain field values object by object in
// tree order, then the references, once every object of the tree exists, so a reference may name
// an object further down the file, then each class's own checks (ClassInfo::check).
class SceneBuilder {
public:
    // Where a path from the scene root ("Root/Child") is looked up.
    enum class RootPaths {
        OwnObjects,  // the roots of the tree being built (a scene load)
        WholeScene,  // every root object of the App (a template copied at run time)
    };

    SceneBuilder(App& app, const SceneDocument& document) : app_(app), document_(document) {}

    // Builds `tree` under `parent` (nullptr: at the scene root). `created` receives one object per
    // node. On a problem it returns false with the message in `error`; the caller abandons.
    bool build(const SceneTree& tree, SceneObject* parent, RootPaths rootPaths, std::string_view templateName,
               std::vector<SceneObject*>& created, std::string& error);

private:
    App& app_;
    const SceneDocument& document_;
};

}  // namespace engine
