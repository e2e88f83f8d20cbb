#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace engine {

class ClassDescriptor;
struct FieldDescriptor;
class SceneSectionContent;

// A reference as a scene file writes it: an object path, optionally with a component type, or none.
struct SceneReference {
    bool none = false;                           // null: clears the reference
    int anchor = -1;                             // node a relative path starts from; -1: the scene root
    std::vector<std::string> segments;           // object names below the anchor (or from the root)
    const ClassDescriptor* component = nullptr;  // a specific component type, when one is named
    std::string written;                         // the path as written, for messages
};

// One value of a field, already checked against the field's kind. Enumerations are stored as int.
using SceneValue = std::variant<bool, int, float, std::string, vec2, vec3, vec4, SceneReference>;

// The value for one reflected field: one element, or every element of a list.
struct SceneFieldValue {
    const FieldDescriptor* field = nullptr;
    std::vector<SceneValue> elements;
};

struct SceneComponentEntry {
    const ClassDescriptor* type = nullptr;
    bool enabled = true;
    std::vector<SceneFieldValue> fields;  // one entry per field, in the order first written
};

struct SceneObjectEntry {
    std::string name;
    std::string tag{kUntagged};
    int layer = 0;
    bool active = true;
    bool keepAcrossLoads = false;
    vec3 position{0.0f};
    vec3 rotation{0.0f};  // Euler degrees
    vec3 scale{1.0f};
    int parent = -1;  // index in the same tree; -1: a root
    std::vector<int> children;
    std::vector<SceneComponentEntry> components;
};

// Objects in creation order (depth-first, file order); every subtree is contiguous. A scene's
// tree may have many roots; a template's tree has one, at index 0.
struct SceneTree {
    std::vector<SceneObjectEntry> nodes;
    std::vector<int> roots;
    size_t cost = 0;  // objects + components + field elements, to bound template expansion
    int height = 0;   // levels of the deepest object

    // "Root/Child" of a node, from this tree's roots.
    std::string pathOf(int node) const;
    // Levels from a root down to `node` (a root is at depth 1).
    int depthOf(int node) const;
    // The node that `segments` name below `anchor` (-1: from the roots), or -1 with a message when
    // no object or more than one has that path. `written` is the path as the file has it.
    int resolve(int anchor, const std::vector<std::string>& segments, const std::string& written,
                std::string& error) const;
};

// A parsed, fully checked scene file. It is immutable and shared: the scene manager caches it and
// the running scene keeps it for run-time template copies.
class SceneDocument {
public:
    std::string file;
    std::string name;
    SceneTree objects;
    std::map<std::string, SceneTree, std::less<>> templates;
    std::vector<std::shared_ptr<const SceneSectionContent>> sections;

    const SceneTree* findTemplate(std::string_view templateName) const;
};

}  // namespace engine
