/*
 * Turns scene JSON into a document whose names, types, bounds and references have been checked, or
 * into one message about the first problem. SceneParser applies the size and nesting limits, then
 * gives the JSON to a DocumentReader that serves a single parse. The reader takes the top-level
 * keys and sections first, then templates, then objects, and resolves references last, because
 * each stage looks things up in the earlier ones. A template becomes a tree of its own, which is
 * copied with shifted indices wherever it is used. After a failure, false, -1 or null travels up
 * through the callers and the partial document is dropped.
 */
#include "platform/scene/SceneParser.h"
#include "platform/core/PrintableText.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/NumberText.h"
#include "platform/file/FileRead.h"
#include "platform/scene/FieldValueReader.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLimits.h"
#include "platform/scene/SceneSectionRegistry.h"

namespace engine {

namespace {

using nlohmann::json;
namespace values = scene_values;

// It must differ from -1, which means the scene root, and from real indices, which start at 0.
// readObject replaces it with the new node's index before any component is read, so it does not
// reach a stored reference.
constexpr int kAnchorSelf = -2;  // "the object being read becomes the anchor" (a template's root)

// checkReferences calls std::get<SceneReference> on the elements of these kinds, which throws if a
// kind listed here stores another alternative.
bool isReference(FieldKind kind) {
    return kind == FieldKind::ObjectRef || kind == FieldKind::TransformRef || kind == FieldKind::ComponentRef;
}

// Where a problem is, for the one message a failed load gives.
struct Where {
    // Functions that narrow the place take a Where by value and fill in their own copy, so the
    // caller's next message does not inherit a component or field from the previous one.
    std::string templateName;
    std::string object;
    std::string component;
    std::string field;
};

// One parse of one file. Templates are read on first use (so a cycle shows up as a template that
// is still being read) and copied into the trees that use them.
class DocumentReader {
public:
    DocumentReader(const ClassRegistry& classes, const SceneSectionRegistry& sections, std::string file)
        : classes_(classes), sections_(sections), file_(std::move(file)) {
        document_->file = file_;
    }

    std::shared_ptr<const SceneDocument> read(const json& root, std::string& error) {
        if (!readRoot(root)) {
            error = error_;
            return nullptr;
        }
        // This empties document_, so a reader can be used for one successful read only.
        return std::move(document_);
    }

private:
    // Unread has to stay first: templateStates_[name] value-initializes a missing entry, which
    // gives the enumerator with value 0.
    enum class TemplateState { Unread, Reading, Done };

    // Keeps the first message and ignores later ones, so the innermost and most exact place wins
    // when callers fail in turn. It returns false so that a caller can report and leave in one
    // statement.
    bool fail(const Where& where, const std::string& problem) {
        if (error_.empty())
            error_ = formatSceneError(file_, where.templateName, where.object, where.component, where.field, problem);
        return false;
    }
    bool fail(const std::string& problem) { return fail(Where{}, problem); }
    // The same for functions that return a node index, where -1 means failure.
    int failIndex(const Where& where, const std::string& problem) {
        fail(where, problem);
        return -1;
    }

    bool readRoot(const json& root) {
        if (!root.is_object())
            return fail("expected a JSON object with \"name\" and \"objects\", got " + values::describe(root));
        // These two are only noted during the loop and read after it. nlohmann::json iterates keys
        // in sorted order, so "objects" turns up before "templates", and before any section whose
        // key sorts later, yet objects depend on both.
        const json* objects = nullptr;
        const json* templates = nullptr;
        std::vector<std::string> sectionKeys;  // beside document_->sections
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& key = it.key();
            std::string problem;
            if (key == "name") {
                if (!values::readString(it.value(), document_->name, problem)) return fail("\"name\": " + problem);
            } else if (key == "objects") {
                objects = &it.value();
            } else if (key == "templates") {
                templates = &it.value();
            } else if (const SceneFileSectionParser* parser = sections_.find(key)) {
                std::unique_ptr<SceneSectionContent> content = (*parser)(it.value(), file_, problem);
                // A null result is the sign of failure, even when the section's parser gives no
                // text; a fallback text is used then.
                if (!content)
                    return fail("section " + quotedText(key) + ": " + (problem.empty() ? "not valid" : problem));
                sectionKeys.push_back(key);
                document_->sections.push_back(std::move(content));
            } else {
                return fail("unknown top-level key " + quotedText(key));
            }
        }
        // Runs once all sections are stored, so a check can look at any other section whatever the
        // key order. Templates and objects are not read yet, and a check sees them empty.
        for (size_t i = 0; i < document_->sections.size(); ++i) {
            std::string problem;
            if (!document_->sections[i]->check(*document_, problem))
                return fail("section " + quotedText(sectionKeys[i]) + ": " + (problem.empty() ? "not valid" : problem));
        }
        if (!root.contains("name")) return fail("the scene has no \"name\"");
        if (templates) {
            if (!templates->is_object())
                return fail("\"templates\": expected an object of named templates, got " +
                            values::describe(*templates));
            // All definitions are registered before the first is read, so a template can use one
            // that sorts after it, and checkAssetNames can accept a name whose tree does not exist
            // yet.
            for (auto it = templates->begin(); it != templates->end(); ++it) templateJson_[it.key()] = &it.value();
            // Templates that no object uses are read as well: they can be copied at run time, so a
            // mistake in one fails the load now.
            for (const auto& [name, definition] : templateJson_) {
                if (!readTemplate(name, Where{})) return false;
            }
        }
        if (!objects) return fail("the scene has no \"objects\"");
        if (!objects->is_array())
            return fail("\"objects\": expected an array of objects, got " + values::describe(*objects));
        SceneTree& tree = document_->objects;
        for (const json& object : *objects) {
            if (readObject(object, tree, -1, -1, "") < 0) return false;
        }
        // Done after the last object, so a reference can point to an object that comes later in
        // the file.
        return checkReferences(tree, "", false);
    }

    // ---- templates ----

    const SceneTree* readTemplate(const std::string& name, const Where& user) {
        // Returns the finished tree, reading it on first use. The returned pointer, and the state
        // reference below, survive nested reads that add entries, because std::map does not move
        // its elements.
        auto known = document_->templates.find(name);
        TemplateState& state = templateStates_[name];
        if (state == TemplateState::Done && known != document_->templates.end()) return &known->second;
        auto definition = templateJson_.find(name);
        if (definition == templateJson_.end()) {
            fail(user, "unknown template " + quotedText(name));
            return nullptr;
        }
        // Meeting a template that is still being read means it uses itself, directly or through
        // others. If A uses B and B uses A, the chain holds A and B, and the message, placed at B,
        // reads "A -> B -> A".
        if (state == TemplateState::Reading) {
            std::string chain;
            for (const std::string& t : templateChain_) chain += t + " -> ";
            fail(Where{templateChain_.back(), "", "", ""}, "template cycle: " + chain + name);
            return nullptr;
        }
        // Bounds the recursion between readTemplate and readObject. Only templates in progress
        // count, as finished ones returned above: with 32 on the chain, starting another fails.
        if (static_cast<int>(templateChain_.size()) >= SceneLimits::kMaxTemplateNesting) {
            fail(user, "templates nest deeper than " + std::to_string(SceneLimits::kMaxTemplateNesting) + " levels");
            return nullptr;
        }
        state = TemplateState::Reading;
        templateChain_.push_back(name);
        // Built in a local tree and stored only when complete, so document_->templates never holds
        // a half-read template.
        SceneTree tree;
        const bool ok =
            readObject(*definition->second, tree, -1, kAnchorSelf, name) >= 0 && checkReferences(tree, name, true);
        templateChain_.pop_back();
        if (!ok) return nullptr;
        state = TemplateState::Done;
        return &(document_->templates[name] = std::move(tree));
    }

    // Copies `source` (one template) into `tree` under `parent`; returns the copy's root.
    int appendCopy(SceneTree& tree, const SceneTree& source, int parent, const Where& where) {
        // Charged before anything is copied, so templates that multiply each other hit the limit
        // before they take the memory. With a template of cost 1000, a scene made of 250 plain
        // copies just fits and the next copy is refused.
        if (!addCost(tree, source.cost, where)) return -1;
        // A parent at depth 3 and a source 4 levels high give 7. For a new root depthOf(-1) is 0,
        // which leaves the source's own height.
        const int height = tree.depthOf(parent) + source.height;
        if (height > SceneLimits::kMaxObjectDepth) {
            return failIndex(where,
                             "objects nest deeper than " + std::to_string(SceneLimits::kMaxObjectDepth) + " levels");
        }
        tree.height = std::max(tree.height, height);
        // A template's root may carry "keep", since it has no parent in its own tree. That becomes
        // an error only when the copy is placed under another object.
        if (parent >= 0 && source.nodes[0].keepAcrossLoads) {
            return failIndex(where, "only root objects can be kept across scene loads");
        }
        // Source indices shift by the number of nodes already present. With 5 nodes in the tree,
        // source nodes 0 and 1 become 5 and 6, node 1's parent 0 becomes 5, and the root's child 1
        // becomes 6. The source root is at index 0, so offset is also the index of the copied
        // root.
        const int offset = static_cast<int>(tree.nodes.size());
        for (const SceneObjectEntry& original : source.nodes) {
            SceneObjectEntry& copy = tree.nodes.emplace_back(original);
            copy.parent = original.parent < 0 ? parent : original.parent + offset;
            for (int& child : copy.children) child += offset;
            for (SceneComponentEntry& component : copy.components) {
                for (SceneFieldValue& value : component.fields) {
                    for (SceneValue& element : value.elements) {
                        // Relative references must follow the copy. An anchor of -1 means the
                        // scene root and stays as it is.
                        if (auto* reference = std::get_if<SceneReference>(&element);
                            reference && reference->anchor >= 0)
                            reference->anchor += offset;
                    }
                }
            }
        }
        link(tree, offset, parent);
        return offset;
    }

    // Fills in the downward half of the relation; the node's own parent field is set by the
    // caller.
    static void link(SceneTree& tree, int node, int parent) {
        if (parent >= 0) {
            tree.nodes[static_cast<size_t>(parent)].children.push_back(node);
        } else {
            tree.roots.push_back(node);
        }
    }

    // Each tree, a template's or the scene's, has its own total. Reaching kMaxCost exactly is
    // allowed, and a refused cost is not added.
    bool addCost(SceneTree& tree, size_t cost, const Where& where) {
        if (tree.cost + cost > SceneLimits::kMaxCost) {
            return fail(where, "the scene is too large: more than " + std::to_string(SceneLimits::kMaxCost) +
                                   " objects, components and values once templates are copied");
        }
        tree.cost += cost;
        return true;
    }

    // ---- objects ----

    // Reads one object description (plain or a template instance) with its subtree into `tree`;
    // returns its index, or -1 after a failure.
    int readObject(const json& description, SceneTree& tree, int parent, int anchor, const std::string& templateName) {
        // Until this object's name is known, problems are placed at its parent.
        Where where{templateName, parent >= 0 ? tree.pathOf(parent) : "", "", ""};
        if (!description.is_object()) {
            return failIndex(where, "expected an object description, got " + values::describe(description));
        }
        std::string problem;
        int index = -1;
        if (auto templ = description.find("template"); templ != description.end()) {
            if (!templ->is_string()) {
                return failIndex(where, "\"template\": expected a template name, got " + values::describe(*templ));
            }
            const SceneTree* source = readTemplate(templ->get<std::string>(), where);
            if (!source) return -1;
            index = appendCopy(tree, *source, parent, where);
            if (index < 0) return -1;
            // This replaces the anchor received from the caller, so components, overrides and
            // children written in this description start their relative paths at the copied root.
            anchor = index;  // relative paths written in an instance start at its root
        } else {
            if (!addCost(tree, 1, where)) return -1;
            const int depth = tree.depthOf(parent) + 1;
            if (depth > SceneLimits::kMaxObjectDepth) {
                return failIndex(
                    where, "objects nest deeper than " + std::to_string(SceneLimits::kMaxObjectDepth) + " levels");
            }
            tree.height = std::max(tree.height, depth);
            // The node takes the next free slot before its children are read, which gives
            // depth-first order and keeps a subtree contiguous.
            index = static_cast<int>(tree.nodes.size());
            tree.nodes.emplace_back().parent = parent;
            link(tree, index, parent);
            if (!description.contains("name")) return failIndex(where, "an object needs a \"name\"");
        }
        if (anchor == kAnchorSelf) anchor = index;
        // Taken after the node was added, since growing the vector can move its elements. It must
        // not be used once children are read below, which is why later steps go through index
        // again.
        SceneObjectEntry* node = &tree.nodes[static_cast<size_t>(index)];
        // Optional for an instance, where it replaces the name copied from the template's root.
        if (auto name = description.find("name"); name != description.end()) {
            if (!values::readName(*name, node->name, problem)) {
                return failIndex(where, "\"name\": " + problem);
            }
        }
        where.object = tree.pathOf(index);

        // Keys that are absent leave the node alone, so an instance keeps its template's values
        // and a plain object keeps the defaults of SceneObjectEntry.
        for (auto it = description.begin(); it != description.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            bool ok = true;
            if (key == "name" || key == "template" || key == "overrides" || key == "components" || key == "children") {
                continue;  // read before or after this loop
            } else if (key == "tag") {
                ok = values::readString(value, node->tag, problem);
            } else if (key == "layer") {
                ok = values::readInt(value, node->layer, problem);
                if (ok && (node->layer < 0 || node->layer > 31)) {
                    ok = false;
                    problem = "expected a layer from 0 to 31, got " + values::describe(value);
                }
            } else if (key == "active") {
                ok = values::readBool(value, node->active, problem);
            } else if (key == "position") {
                ok = values::readVec3(value, node->position, problem);
            } else if (key == "rotation") {
                ok = values::readVec3(value, node->rotation, problem);
            } else if (key == "scale") {
                // A single number scales all axes, so 2 becomes (2, 2, 2). Other values are tried
                // as a vector, and that reader's message is replaced by one that names both
                // accepted forms.
                float uniform = 1.0f;
                if (value.is_number() && values::readFloat(value, uniform, problem)) {
                    node->scale = vec3(uniform);
                } else if (!value.is_number()) {
                    ok = values::readVec3(value, node->scale, problem);
                    if (!ok) problem = "expected a number or an array of 3 numbers, got " + values::describe(value);
                } else {
                    ok = false;
                }
            } else if (key == "keep") {
                ok = values::readBool(value, node->keepAcrossLoads, problem);
                // An explicit false is accepted anywhere. The root of a template passes here
                // because its parent is -1, and appendCopy tests it again where it is placed.
                if (ok && node->keepAcrossLoads && parent >= 0) {
                    return failIndex(where, "only root objects can be kept across scene loads");
                }
            } else {
                return failIndex(where, "unknown key " + quotedText(key));
            }
            if (!ok) return failIndex(where, quotedText(key) + ": " + problem);
        }

        // Overrides come before this description's own components and children, so they can reach
        // only what the template brought in.
        if (auto overrides = description.find("overrides"); overrides != description.end()) {
            if (!description.contains("template")) return failIndex(where, "\"overrides\" needs a \"template\"");
            if (!overrides->is_array()) {
                return failIndex(where, "\"overrides\": expected an array, got " + values::describe(*overrides));
            }
            for (const json& override : *overrides) {
                if (!readOverride(override, tree, index, anchor, where)) return -1;
            }
        }
        if (auto components = description.find("components"); components != description.end()) {
            if (!components->is_array()) {
                return failIndex(where, "\"components\": expected an array, got " + values::describe(*components));
            }
            for (const json& component : *components) {
                SceneComponentEntry entry;
                // A component costs 1 plus its elements: one with a single number and a list of
                // five costs 7. For an instance, components listed here are added to the copied
                // ones.
                if (!readComponent(component, anchor, entry, where) || !addCost(tree, 1 + elementCount(entry), where)) {
                    return -1;
                }
                tree.nodes[static_cast<size_t>(index)].components.push_back(std::move(entry));
            }
        }
        if (auto children = description.find("children"); children != description.end()) {
            if (!children->is_array()) {
                return failIndex(where, "\"children\": expected an array, got " + values::describe(*children));
            }
            for (const json& child : *children) {
                // Children inherit the anchor unchanged. A plain child inside a template is thus
                // anchored at the template's root and not at its direct parent.
                if (readObject(child, tree, index, anchor, templateName) < 0) return -1;
            }
        }
        return index;
    }

    // Counts elements and not fields, so a long list weighs as much as it stores and an empty list
    // adds nothing.
    static size_t elementCount(const SceneComponentEntry& entry) {
        size_t count = 0;
        for (const SceneFieldValue& value : entry.fields) count += value.elements.size();
        return count;
    }

    // {"type": "Blinker", "enabled": false, "interval": 2}
    bool readComponent(const json& description, int anchor, SceneComponentEntry& entry, Where where) {
        if (!description.is_object()) {
            return fail(where, "expected a component {\"type\": ...}, got " + values::describe(description));
        }
        auto type = description.find("type");
        if (type == description.end() || !type->is_string())
            return fail(where, "a component needs \"type\": a class name");
        where.component = type->get<std::string>();
        entry.type = classes_.find(where.component);
        if (!entry.type) {
            // The name moves from the place into the problem text, which keeps the message from
            // giving it twice.
            const std::string unknown = where.component;
            where.component.clear();
            return fail(where, "unknown component type " + quotedText(unknown));
        }
        return readFields(description, {"type"}, anchor, entry, where);
    }

    // "enabled" and reflected fields by name; `skip` are the keys that picked the component.
    bool readFields(const json& description, std::initializer_list<std::string_view> skip, int anchor,
                    SceneComponentEntry& entry, Where where) {
        for (auto it = description.begin(); it != description.end(); ++it) {
            const std::string& key = it.key();
            // Skipped keys and "enabled" are taken before the field lookup, so a reflected field
            // with such a name cannot be set through this path.
            if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
            std::string problem;
            if (key == "enabled") {
                if (!values::readBool(it.value(), entry.enabled, problem))
                    return fail(where, "\"enabled\": " + problem);
                continue;
            }
            const FieldDescriptor* field = entry.type->findField(key);
            where.field = key;
            if (!field) {
                where.field.clear();
                return fail(where, "unknown field " + quotedText(key));
            }
            SceneFieldValue value;
            // The value is converted to the field's kind first, then tested against known assets
            // and bounds, and stored only when all three accept it.
            if (!values::readField(it.value(), *field, classes_, anchor, value, problem)) return fail(where, problem);
            if (!checkAssetNames(*field, value, where)) return false;
            if (!checkBounds(*field, value, where)) return false;
            setField(entry, std::move(value));
        }
        return true;
    }

    // Names in an asset field must be defined (the sections were read before any object).
    bool checkAssetNames(const FieldDescriptor& field, const SceneFieldValue& value, const Where& where) {
        if (field.assetKind == ClassInfo<Component>::kTemplateAssetKind) {
            // Templates are the file's own: every one is read before the objects, and one template
            // may name another that is read later.
            for (const SceneValue& element : value.elements) {
                const std::string* name = std::get_if<std::string>(&element);
                // Looks in the raw definitions, as the trees are still being filled. An empty name
                // is accepted.
                if (name && !name->empty() && !templateJson_.contains(*name))
                    return fail(where, "no template is named " + quotedText(*name));
            }
            return true;
        }
        const SceneAssetCheck* check = field.assetKind.empty() ? nullptr : sections_.findAssetKind(field.assetKind);
        // An asset kind without a registered check is accepted as written.
        if (!check) return true;
        for (const SceneValue& element : value.elements) {
            const std::string* name = std::get_if<std::string>(&element);
            if (name && !name->empty() && !(*check)(*document_, *name)) {
                return fail(where, "no " + field.assetKind + " is named " + quotedText(*name));
            }
        }
        return true;
    }

    // Numbers (and each component of vectors) must respect the field's declared bounds.
    bool checkBounds(const FieldDescriptor& field, const SceneFieldValue& value, const Where& where) {
        if (!field.lowerBound && !field.upperBound) return true;
        // The lower bound can be strict or inclusive, while the upper bound is inclusive: with a
        // strict lower bound of 0 and an upper bound of 10, 0 fails and 10 passes.
        const auto fits = [&](float x) {
            if (field.lowerBound && (field.lowerBoundInclusive ? x < *field.lowerBound : x <= *field.lowerBound))
                return false;
            return !field.upperBound || x <= *field.upperBound;
        };
        for (const SceneValue& element : value.elements) {
            // Stays true for alternatives without numbers, such as strings and references. A
            // vector fails as soon as one of its components is out of range.
            bool ok = true;
            if (const float* f = std::get_if<float>(&element)) ok = fits(*f);
            if (const int* i = std::get_if<int>(&element)) ok = fits(static_cast<float>(*i));
            if (const vec2* v = std::get_if<vec2>(&element)) ok = fits(v->x) && fits(v->y);
            if (const vec3* v = std::get_if<vec3>(&element)) ok = fits(v->x) && fits(v->y) && fits(v->z);
            if (const vec4* v = std::get_if<vec4>(&element)) ok = fits(v->x) && fits(v->y) && fits(v->z) && fits(v->w);
            if (!ok) return fail(where, boundsText(field));
        }
        return true;
    }

    // "must be at least 0", "must be greater than 0", "must be at most 10000" or both, joined.
    static std::string boundsText(const FieldDescriptor& field) {
        // Called when at least one bound is set. A strict 0 with an upper bound of 10 gives "must
        // be greater than 0 and at most 10".
        std::string text = "must be ";
        if (field.lowerBound)
            text += (field.lowerBoundInclusive ? "at least " : "greater than ") + numberText(*field.lowerBound);
        if (field.lowerBound && field.upperBound) text += " and ";
        if (field.upperBound) text += "at most " + numberText(*field.upperBound);
        return text;
    }

    // Keeps one entry per field by replacing the whole value in place. Lists are not merged: an
    // override with two elements over a template's five leaves two.
    static void setField(SceneComponentEntry& entry, SceneFieldValue value) {
        for (SceneFieldValue& existing : entry.fields) {
            if (existing.field == value.field) {
                existing = std::move(value);
                return;
            }
        }
        entry.fields.push_back(std::move(value));
    }

    // {"object": "Bulb", "component": "Light", "enabled": false, "colour": "#ff0000"}: changes a
    // component of the instance (its root, or the object at a path below it).
    bool readOverride(const json& description, SceneTree& tree, int instance, int anchor, Where where) {
        if (!description.is_object()) {
            return fail(where, "\"overrides\": expected {\"component\": ...}, got " + values::describe(description));
        }
        int target = instance;
        if (auto object = description.find("object"); object != description.end()) {
            std::string problem;
            if (!object->is_string())
                return fail(where, "\"overrides\": \"object\": expected a path below the instance");
            std::string path = object->get<std::string>();
            // "./Bulb" and "Bulb" mean the same, and "./", "." and an empty path all leave the
            // target at the instance's root.
            if (path.rfind("./", 0) == 0) path.erase(0, 2);
            if (!path.empty() && path != ".") {
                SceneReference reference;
                // The reference serves only to split the path into segments; its anchor is not
                // used, as resolve starts from the instance.
                if (!values::readPath(path, -1, reference, problem)) return fail(where, "\"overrides\": " + problem);
                target = tree.resolve(instance, reference.segments, path, problem);
                if (target < 0) return fail(where, "\"overrides\": " + problem + " in this instance");
            }
        }
        where.object = tree.pathOf(target);
        auto type = description.find("component");
        if (type == description.end() || !type->is_string()) {
            return fail(where, "\"overrides\": an override needs \"component\": a class name");
        }
        const ClassDescriptor* cls = classes_.find(type->get<std::string>());
        SceneComponentEntry* entry = nullptr;
        // Picks the first component of exactly this class. An unknown class leaves cls null,
        // matches nothing and ends in the same message as a missing component.
        for (SceneComponentEntry& component : tree.nodes[static_cast<size_t>(target)].components) {
            if (cls && component.type == cls) {
                entry = &component;
                break;
            }
        }
        if (!entry)
            return fail(where, "\"overrides\": the object has no component " + quotedText(type->get<std::string>()));
        where.component = cls->name;
        // The copied elements were paid for in appendCopy, so only growth is charged: a list going
        // from 3 to 5 elements adds 2, and a shrinking one gives nothing back.
        const size_t before = elementCount(*entry);
        if (!readFields(description, {"object", "component"}, anchor, *entry, where)) return false;
        const size_t after = elementCount(*entry);
        return after <= before || addCost(tree, after - before, where);
    }

    // ---- references ----

    // Checks that every reference names exactly one object of `tree`, and that a named component
    // is on it. A template checks only its relative paths; the others are checked where it is used.
    bool checkReferences(const SceneTree& tree, const std::string& templateName, bool relativeOnly) {
        for (size_t n = 0; n < tree.nodes.size(); ++n) {
            for (const SceneComponentEntry& component : tree.nodes[n].components) {
                for (const SceneFieldValue& value : component.fields) {
                    if (!isReference(value.field->kind)) continue;
                    for (size_t e = 0; e < value.elements.size(); ++e) {
                        const auto& reference = std::get<SceneReference>(value.elements[e]);
                        // A template's root-based paths depend on the scene it ends up in, so they
                        // wait until the scene's tree is checked. Relative ones are checked again
                        // there too, because an instance can add a child that makes a path
                        // ambiguous.
                        if (reference.none || (relativeOnly && reference.anchor < 0)) continue;
                        Where where{templateName, tree.pathOf(static_cast<int>(n)), component.type->name,
                                    value.field->name};
                        // For a list, the message gives the zero-based position of the element at
                        // fault.
                        const std::string element = value.field->isList ? "element " + std::to_string(e) + ": " : "";
                        std::string problem;
                        const int target =
                            tree.resolve(reference.anchor, reference.segments, reference.written, problem);
                        if (target < 0) return fail(where, element + problem);
                        const auto& components = tree.nodes[static_cast<size_t>(target)].components;
                        // The type must match exactly; the loop does not consider related classes.
                        // A component reference that names no type is satisfied by any component,
                        // so it fails only on an object that has none.
                        if (reference.component) {
                            bool found = false;
                            for (const SceneComponentEntry& c : components)
                                found = found || c.type == reference.component;
                            if (!found) {
                                return fail(where, element + "object " + quotedText(tree.pathOf(target)) +
                                                       " has no component " + quotedText(reference.component->name));
                            }
                        } else if (value.field->kind == FieldKind::ComponentRef && components.empty()) {
                            return fail(where,
                                        element + "object " + quotedText(tree.pathOf(target)) + " has no components");
                        }
                    }
                }
            }
        }
        return true;
    }

    const ClassRegistry& classes_;
    const SceneSectionRegistry& sections_;
    std::string file_;
    // Writable while it is being filled; read hands it out as a pointer to const.
    std::shared_ptr<SceneDocument> document_ = std::make_shared<SceneDocument>();
    // Points into the JSON passed to read, which must stay alive and unchanged for the whole
    // parse. parseText ensures this by keeping root as a local.
    std::map<std::string, const json*, std::less<>> templateJson_;
    std::map<std::string, TemplateState, std::less<>> templateStates_;
    // Templates being read right now, outermost first; used for the cycle message and the nesting
    // limit.
    std::vector<std::string> templateChain_;
    // Empty until the first failure, which is how fail recognizes it.
    std::string error_;
};

}  // namespace

std::shared_ptr<const SceneDocument> SceneParser::parseText(std::string_view text, const std::string& file,
                                                            std::string& error) const {
    // Tested here as well as in parseFile, because text can arrive without going through a file.
    if (text.size() > SceneLimits::kMaxFileBytes) {
        error = file + ": the file is larger than " + describeByteCount(SceneLimits::kMaxFileBytes);
        return nullptr;
    }
    json root;
    std::string problem;
    // The depth limit applies while the JSON is read, so the reader's own descent through children
    // works on input of bounded nesting.
    if (!readJson(text, root, problem, SceneLimits::kMaxJsonDepth)) {
        error = file + ": " + problem;
        return nullptr;
    }
    return DocumentReader(classes_, sections_, file).read(root, error);
}

std::shared_ptr<const SceneDocument> SceneParser::parseFile(const std::string& path, std::string& error) const {
    // The limit is passed to the read itself, and the path then serves as the file name in
    // messages and in the document.
    const FileRead file = readFile(path, SceneLimits::kMaxFileBytes);
    if (!file.ok()) {
        error = path + ": " + file.problem;
        return nullptr;
    }
    return parseText(file.bytes, path, error);
}

}  // namespace engine
