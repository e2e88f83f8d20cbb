/*
 * Turns a parsed scene tree into live objects in passes that share two lists: `created`, which has
 * the same indices as `tree.nodes`, and the reference fields put aside while objects are made. The
 * first pass creates objects and components and writes plain values. The second resolves each
 * reference path to an object, and to a component where the field asks for one. The class checks
 * and the marking of roots that outlive a scene load come last. The first problem stops the build,
 * with objects and fields already made left for the caller to abandon.
 */
#include "platform/scene/SceneBuilder.h"
#include "platform/core/PrintableText.h"

#include <cstring>

#include "platform/core/App.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneError.h"

namespace engine {

namespace {

// True for the kinds whose value is a path to another object. `build` puts these aside, and
// `writePlain` writes nothing for them, so the two lists of kinds must agree.
bool isReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::TransformRef || kind == FieldKind::ComponentRef;
}

// Does no conversion: `slot` must point to the C++ type that `kind` stands for and `value` must
// hold the matching alternative, otherwise `std::get` throws.
void writePlain(void* slot, FieldKind kind, const SceneValue& value) {
    switch (kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(slot) = std::get<bool>(value);
            break;
        case FieldKind::Int:
            *static_cast<int*>(slot) = std::get<int>(value);
            break;
        case FieldKind::Float:
            *static_cast<float*>(slot) = std::get<float>(value);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(slot) = std::get<std::string>(value);
            break;
        case FieldKind::Vec2:
            *static_cast<vec2*>(slot) = std::get<vec2>(value);
            break;
        case FieldKind::Vec3:
            *static_cast<vec3*>(slot) = std::get<vec3>(value);
            break;
        case FieldKind::Vec4:
            *static_cast<vec4*>(slot) = std::get<vec4>(value);
            break;
        case FieldKind::Enum: {
            const int number = std::get<int>(value);  // enum fields are int-sized
            // The slot's real type is some enum, so the bytes are copied instead of written
            // through an int pointer, which would break the aliasing rules. An enum of another
            // size would be overrun or half written.
            std::memcpy(slot, &number, sizeof number);
            break;
        }
        case FieldKind::Literal: {
            // A literal has no type of its own: the argument takes whichever alternative the value
            // holds, so 2 read as an int stays an int and 2.5 a float. A value of a different
            // alternative leaves the argument as it was.
            auto& argument = *static_cast<OperationArgument*>(slot);
            if (const int* i = std::get_if<int>(&value))
                argument = *i;
            else if (const float* f = std::get_if<float>(&value))
                argument = *f;
            else if (const std::string* s = std::get_if<std::string>(&value))
                argument = *s;
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            break;
    }
}

// Calls `write` with the slot of each element: the field itself, or each element of a list
// resized to the value's length (earlier contents are dropped).
template <class Write>
bool forEachSlot(Component& component, const SceneFieldValue& value, Write&& write) {
    const FieldDescriptor& field = *value.field;
    void* slot = field.address(component);
    // A field that is not a list reads element 0 without a check, so its value must hold at least
    // one element.
    if (!field.isList) return write(slot, value.elements[0], size_t{0});
    // Emptied first so that a default list of three entries given two values does not keep its
    // first two old entries beneath the new ones.
    field.resize(slot, 0);
    field.resize(slot, value.elements.size());
    for (size_t i = 0; i < value.elements.size(); ++i) {
        if (!write(field.element(slot, i), value.elements[i], i)) return false;
    }
    return true;
}

// Returns the first exact match, but counts them all, so the caller can tell a missing name (0)
// from an ambiguous one (2 or more) and use the result only when `count` is 1.
SceneObject* findChildOnly(const std::vector<Transform*>& candidates, const std::string& name, int& count) {
    SceneObject* found = nullptr;
    count = 0;
    for (Transform* t : candidates) {
        if (t->object().name() != name) continue;
        if (count++ == 0) found = &t->object();
    }
    return found;
}

}  // namespace

bool SceneBuilder::build(const SceneTree& tree, SceneObject* parent, RootPaths rootPaths, std::string_view templateName,
                         std::vector<SceneObject*>& created, std::string& error) {
    // `value` points into the tree passed to `build`, which must stay unchanged until the
    // references are resolved.
    struct PendingReference {
        int node;
        Component* component;
        const SceneFieldValue* value;
    };
    std::vector<PendingReference> references;
    created.assign(tree.nodes.size(), nullptr);

    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        const SceneObjectEntry& entry = tree.nodes[n];
        // A parent must come before its children in `tree.nodes`: with "Car" at index 0 and
        // "Wheel" at index 1 with parent 0, `created[0]` is already set when "Wheel" is made. In
        // the other order it would still be null.
        SceneObject* under = entry.parent < 0 ? parent : created[static_cast<size_t>(entry.parent)];
        SceneObject& object = app_.createObject(entry.name, under);
        created[n] = &object;
        object.setTag(entry.tag);
        object.setLayer(entry.layer);
        object.setActive(entry.active);
        Transform& transform = object.transform();
        transform.setLocalPosition(entry.position);
        transform.setLocalEulerAngles(entry.rotation);
        transform.setLocalScale(entry.scale);
        for (const SceneComponentEntry& componentEntry : entry.components) {
            Component& component = object.addComponent(*componentEntry.type, componentEntry.type->create(), false);
            component.setEnabled(componentEntry.enabled);
            for (const SceneFieldValue& value : componentEntry.fields) {
                if (isReference(value.field->kind)) {
                    references.push_back({static_cast<int>(n), &component, &value});
                    continue;
                }
                forEachSlot(component, value, [&](void* slot, const SceneValue& element, size_t) {
                    writePlain(slot, value.field->kind, element);
                    return true;
                });
            }
        }
        object.addNeededComponents();  // what the listed components need and the file leaves out
    }

    // Root paths: among the new tree's roots, or every root of the App.
    std::vector<Transform*> roots;
    if (rootPaths == RootPaths::OwnObjects) {
        for (int root : tree.roots) roots.push_back(&created[static_cast<size_t>(root)]->transform());
    } else {
        for (SceneObject* root : app_.rootObjects()) roots.push_back(&root->transform());
    }
    // Follows the path one name at a time, starting at the anchor's object or, without an anchor,
    // among `roots`. "Car/Wheel" finds "Car" in `roots`, then "Wheel" among its children. An
    // anchored reference with no segments gives the anchor itself. Each step needs exactly one
    // match.
    auto resolve = [&](const SceneReference& reference, std::string& problem) -> SceneObject* {
        SceneObject* current = reference.anchor >= 0 ? created[static_cast<size_t>(reference.anchor)] : nullptr;
        for (const std::string& segment : reference.segments) {
            int count = 0;
            SceneObject* next = findChildOnly(current ? current->transform().children() : roots, segment, count);
            if (count != 1) {
                problem = count == 0 ? "no object has the path " + quotedText(reference.written)
                                     : "the path " + quotedText(reference.written) +
                                           " is ambiguous: " + std::to_string(count) + " objects there are named " +
                                           quotedText(segment);
                return nullptr;
            }
            current = next;
        }
        return current;
    };
    auto classNameOf = [](const FieldDescriptor& field) { return field.referencedClass; };

    for (const PendingReference& pending : references) {
        const FieldDescriptor& field = *pending.value->field;
        std::string problem;
        const bool ok =
            forEachSlot(*pending.component, *pending.value, [&](void* slot, const SceneValue& element, size_t i) {
                const auto& reference = std::get<SceneReference>(element);
                const std::string prefix = field.isList ? "element " + std::to_string(i) + ": " : "";
                // An explicit "none" counts as success and clears whatever the slot held.
                if (reference.none) {
                    static_cast<RefBase*>(slot)->reset();
                    return true;
                }
                SceneObject* target = resolve(reference, problem);
                if (!target) {
                    problem = prefix + problem;
                    return false;
                }
                // Object and transform references need only the object, so no component is passed.
                if (field.kind != FieldKind::ComponentRef) return field.assignRef(slot, *target, nullptr);
                // With a named class only that exact class matches, not one derived from it, and
                // its first component settles the result. Without one, components are offered in
                // order until `assignRef` accepts one: if the first is of the wrong type and the
                // second fits, the second is taken.
                for (const auto& candidate : target->components()) {
                    if (reference.component && &candidate->classInfo() != reference.component) continue;
                    if (field.assignRef(slot, *target, candidate.get())) return true;
                    if (reference.component) {
                        problem = prefix + "component " + quotedText(reference.component->name) + " of object " +
                                  quotedText(target->path()) + " is not a " + classNameOf(field);
                        return false;
                    }
                }
                problem = prefix + "object " + quotedText(target->path()) + " has no " +
                          (reference.component ? "component " + quotedText(reference.component->name)
                                               : "component that is a " + classNameOf(field));
                return false;
            });
        if (!ok) {
            // A copied template may hang under a parent outside its tree, so its message uses the
            // live object's path instead of the tree's.
            const std::string object = rootPaths == RootPaths::OwnObjects
                                           ? tree.pathOf(pending.node)
                                           : created[static_cast<size_t>(pending.node)]->path();
            error = formatSceneError(document_.file, templateName, object, pending.component->className(), field.name,
                                     problem);
            return false;
        }
    }

    // The classes' own checks, now that every field and reference is set.
    for (size_t n = 0; n < tree.nodes.size(); ++n) {
        // Goes through the live components, not the file's entries, so components added by
        // `addNeededComponents` are checked too. An empty string means the check passed.
        for (const auto& component : created[n]->components()) {
            for (const FieldCheck& check : component->classInfo().checks) {
                const std::string problem = check.problem(*component);
                if (problem.empty()) continue;
                const std::string object =
                    rootPaths == RootPaths::OwnObjects ? tree.pathOf(static_cast<int>(n)) : created[n]->path();
                error = formatSceneError(document_.file, templateName, object, component->className(), check.field,
                                         problem);
                return false;
            }
        }
    }

    // Reached only when everything above succeeded, so a failed build marks no object. Only roots
    // are looked at: the flag on a child entry has no effect here.
    for (int root : tree.roots) {
        if (tree.nodes[static_cast<size_t>(root)].keepAcrossLoads)
            created[static_cast<size_t>(root)]->keepAcrossSceneLoads();
    }
    return true;
}

}  // namespace engine
