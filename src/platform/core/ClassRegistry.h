#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

// Outside every namespace of ours, so the compiler writes T's name whole ("engine::Camera",
// not "Camera" as it would inside namespace engine).
namespace pawmend_type_name {
template <class T>
constexpr const char* signature() {
    return __PRETTY_FUNCTION__;
}
}  // namespace pawmend_type_name

namespace engine {

class SceneObject;
class Transform;

// What a reflected field holds; lists hold elements of one of these kinds. A Literal is a value a
// scene file gives an operation (see OperationArgument).
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Enum,
    ObjectRef,
    TransformRef,
    ComponentRef,
    Literal
};

// The literal argument a scene file gives an operation (a button's binding): none, a whole
// number, a number or a text.
using OperationArgument = std::variant<std::monostate, int, float, std::string>;
// What an operation takes: nothing, or one argument of a kind.
enum class ParameterKind { None, Int, Float, Text };
std::string_view parameterKindName(ParameterKind kind);  // "no argument", "a whole number", ...
// Whether `argument` can be handed to a parameter of `kind` (a whole number serves a number).
bool argumentFits(ParameterKind kind, const OperationArgument& argument);

// One field of a component class as scene files see it. Access is type-erased so that the loader
// needs no knowledge of the class: `address` gives the member, `resize`/`element` walk a list.
struct FieldDescriptor {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    std::function<void*(Component&)> address;
    std::function<void(void* list, size_t size)> resize;     // lists only
    std::function<void*(void* list, size_t index)> element;  // lists only
    std::vector<std::pair<std::string, int>> enumValues;     // Enum only
    std::string referencedClass;                             // ComponentRef only, for messages
    std::string assetKind;  // String fields that name an asset ("material", "mesh"): checked at load
    // Numbers below this (or equal to it, when not inclusive) fail a scene load; for vectors, each
    // component is checked. Set with ClassInfo::atLeast / greaterThan.
    std::optional<float> lowerBound;
    bool lowerBoundInclusive = true;
    // Numbers above this fail a scene load (each component of a vector). Set with ClassInfo::atMost
    // on every field whose value sizes an allocation or a per-frame loop.
    std::optional<float> upperBound;
    // Stores a reference into a (list element's) reference field; false when the target does not fit.
    std::function<bool(void* slot, SceneObject& object, Component* component)> assignRef;
};

// A check of a component built from a scene file, run once every reference of the scene is
// resolved and before any callback: it says what is wrong with `field` ("" when nothing is), and
// a non-empty answer fails the load with a message naming the file, object, component and field.
struct FieldCheck {
    std::string field;
    std::function<std::string(const Component&)> problem;
};

// An operation reachable by name, with the parameter it declares. `invoke` hands it `argument`,
// which must fit the parameter (see argumentFits); a scene load checks the bindings it reads, so
// a mismatch here is the caller's fault and the operation is not run.
struct OperationDescriptor {
    std::string name;
    ParameterKind parameter = ParameterKind::None;
    std::function<void(Component&, const OperationArgument&)> call;

    // False (and nothing runs) when the argument does not fit the parameter.
    bool invoke(Component& component, const OperationArgument& argument = {}) const {
        if (!argumentFits(parameter, argument)) return false;
        call(component, argument);
        return true;
    }
};

// Everything the engine knows about one component class: how to make one, its reflected fields
// and the operations that delayed calls and UI bindings may reach by name.
class ClassDescriptor {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::string typeName;  // the C++ name, for messages
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDescriptor> fields;
    std::vector<OperationDescriptor> operations;
    std::vector<FieldCheck> checks;
    std::function<void()> resetClassFields;
    // Adds the components this class needs beside it that the object lacks (see ClassInfo::needs).
    std::function<void(SceneObject&)> addNeeded;

    const FieldDescriptor* findField(std::string_view fieldName) const;
    const OperationDescriptor* findOperation(std::string_view operationName) const;
};

template <class T>
struct FieldTraits;  // maps a member type to its FieldKind; specialised below

// The declaration side of reflection, handed to a class's `static void Describe(ClassInfo<T>&)`.
template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ClassDescriptor& descriptor) : descriptor_(descriptor) {}

    // A field scene files may set. Members of base classes are accepted too.
    template <class M, class C>
    ClassInfo& field(std::string name, M C::*member);

    // A string (or list of strings) field that names an asset of `kind`; a scene file that names
    // one its sections do not define fails to load (see SceneSectionRegistry::addAssetKind).
    template <class M, class C>
    ClassInfo& assetField(std::string name, M C::*member, std::string kind) {
        static_assert(std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<std::string>>,
                      "asset names are strings");
        field(std::move(name), member);
        descriptor_.fields.back().assetKind = std::move(kind);
        return *this;
    }

    // A string field that names an object template of the scene file ("templates"): a scene file
    // that names one it does not define fails to load; code copies it with SceneManager::instantiate.
    template <class C>
    ClassInfo& templateField(std::string name, std::string C::*member) {
        return assetField(std::move(name), member, std::string(kTemplateAssetKind));
    }
    static constexpr std::string_view kTemplateAssetKind = "template";

    // An enumeration field, written in scene files by the names given here.
    template <class E, class C>
    ClassInfo& enumField(std::string name, E C::*member, std::vector<std::pair<std::string, E>> values);

    // Lower bounds for the numeric field declared last: scene files giving a smaller value fail to
    // load with a message naming the field.
    ClassInfo& atLeast(float minimum) { return bound(minimum, true); }
    ClassInfo& greaterThan(float minimum) { return bound(minimum, false); }
    // The upper bound of the numeric field declared last: a larger value fails a load.
    ClassInfo& atMost(float maximum) {
        if (!descriptor_.fields.empty()) descriptor_.fields.back().upperBound = maximum;
        return *this;
    }

    // An operation reachable by name (delayed calls, buttons): a method with no parameter or with
    // one whole number, number or text, or a class-level function of the same kinds (reached
    // through any instance).
    template <class C>
    ClassInfo& operation(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        return add(std::move(name), ParameterKind::None,
                   [method](Component& c, const OperationArgument&) { (static_cast<T&>(c).*method)(); });
    }
    template <class C, class P>
    ClassInfo& operation(std::string name, void (C::*method)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using Value = std::decay_t<P>;
        return add(std::move(name), parameterKindOf<Value>(),
                   [method](Component& c, const OperationArgument& argument) {
                       (static_cast<T&>(c).*method)(argumentAs<Value>(argument));
                   });
    }
    ClassInfo& operation(std::string name, void (*function)()) {
        return add(std::move(name), ParameterKind::None,
                   [function](Component&, const OperationArgument&) { function(); });
    }
    template <class P>
    ClassInfo& operation(std::string name, void (*function)(P)) {
        using Value = std::decay_t<P>;
        return add(
            std::move(name), parameterKindOf<Value>(),
            [function](Component&, const OperationArgument& argument) { function(argumentAs<Value>(argument)); });
    }

    // A component of class U that this class needs on its object: adding this class to an object
    // without a U adds a U (with its defaults) first. A scene file may list the U after it, or
    // leave it out; either way the object ends up with one U.
    template <class U>
    ClassInfo& needs() {
        auto before = std::move(descriptor_.addNeeded);
        // A generic parameter keeps SceneObject incomplete here; it is complete where this runs.
        descriptor_.addNeeded = [before = std::move(before)](auto& object) {
            if (before) before(object);
            if (!object.template getComponent<U>()) object.template addComponent<U>();
        };
        return *this;
    }

    // A load-time check of `field` (see FieldCheck): `problem` returns "" when the value is fine.
    ClassInfo& check(std::string field, std::function<std::string(const T&)> problem) {
        descriptor_.checks.push_back({std::move(field), [problem = std::move(problem)](const Component& c) {
                                          return problem(static_cast<const T&>(c));
                                      }});
        return *this;
    }

    // Resets the class-level (static) fields to their starting values; test fixtures call it.
    ClassInfo& classFields(std::function<void()> reset) {
        descriptor_.resetClassFields = std::move(reset);
        return *this;
    }

private:
    template <class Value>
    static constexpr ParameterKind parameterKindOf() {
        if constexpr (std::is_same_v<Value, int>)
            return ParameterKind::Int;
        else if constexpr (std::is_same_v<Value, float>)
            return ParameterKind::Float;
        else {
            static_assert(std::is_same_v<Value, std::string>, "operations take an int, a float or a std::string");
            return ParameterKind::Text;
        }
    }
    // The argument as the parameter's type (it fits: see OperationDescriptor::invoke).
    template <class Value>
    static Value argumentAs(const OperationArgument& argument) {
        if constexpr (std::is_same_v<Value, float>) {
            if (const int* whole = std::get_if<int>(&argument)) return static_cast<float>(*whole);
        }
        return std::get<Value>(argument);
    }
    ClassInfo& add(std::string name, ParameterKind parameter,
                   std::function<void(Component&, const OperationArgument&)> call) {
        descriptor_.operations.push_back({std::move(name), parameter, std::move(call)});
        return *this;
    }
    ClassInfo& bound(float minimum, bool inclusive) {
        if (!descriptor_.fields.empty()) {
            descriptor_.fields.back().lowerBound = minimum;
            descriptor_.fields.back().lowerBoundInclusive = inclusive;
        }
        return *this;
    }

    ClassDescriptor& descriptor_;
};

// All component classes known to an application. Each subsystem registers its classes in one
// function; scene files name classes as registered here. A name belongs to one class and a class
// has one name: a registration that would break that is refused (see `add`).
class ClassRegistry {
public:
    // Refused registrations are logged on `log` as errors; the log must outlive the registry.
    explicit ClassRegistry(Log& log) : log_(log) {}

    // Registers T under `name`, the `type` scene files give. Registering T again under the same
    // name changes nothing. A name that another class has, or a second name for T, is refused:
    // the first registration stays as it is, an error is logged and the answer is nullptr.
    template <class T>
    const ClassDescriptor* add(std::string name);

    const ClassDescriptor* find(std::string_view name) const;
    const ClassDescriptor* find(std::type_index type) const;
    // T's descriptor; a class not registered yet is registered on first use under its C++ name,
    // or, when another class has that name, by type only (scene files cannot name it then).
    template <class T>
    const ClassDescriptor& get();

    // Every registered class, in the order of registration.
    std::vector<const ClassDescriptor*> all() const;
    void resetClassFields() const;

private:
    template <class T>
    std::unique_ptr<ClassDescriptor> describe(std::string name) const;
    // Refuses `name` for `type` (C++ name `typeName`) when either is taken otherwise; the error
    // names both classes.
    bool refused(const std::string& name, std::type_index type, const std::string& typeName) const;
    const ClassDescriptor& keep(std::unique_ptr<ClassDescriptor> descriptor, bool named);

    Log& log_;
    std::vector<std::unique_ptr<ClassDescriptor>> descriptors_;  // owned, in registration order
    std::map<std::string, const ClassDescriptor*, std::less<>> byName_;
    std::map<std::type_index, const ClassDescriptor*> byType_;
};

// The C++ name of T ("engine::Camera"), read from the signature the compiler writes for this
// function, so the program needs no run-time demangler (the browser build's largest library
// piece after the physics).
template <class T>
std::string typeNameOf();
std::string typeNameFromSignature(std::string_view signature);

// ---- implementation details ----

template <class T>
std::string typeNameOf() {
    return typeNameFromSignature(pawmend_type_name::signature<T>());
}

template <class T>
struct FieldTraits {
    static constexpr bool supported = false;
};
#define ENGINE_FIELD_KIND(Type, Kind)                      \
    template <>                                            \
    struct FieldTraits<Type> {                             \
        static constexpr bool supported = true;            \
        static constexpr FieldKind kind = FieldKind::Kind; \
    };
ENGINE_FIELD_KIND(bool, Bool)
ENGINE_FIELD_KIND(int, Int)
ENGINE_FIELD_KIND(float, Float)
ENGINE_FIELD_KIND(std::string, String)
ENGINE_FIELD_KIND(vec2, Vec2)
ENGINE_FIELD_KIND(vec3, Vec3)
ENGINE_FIELD_KIND(vec4, Vec4)
ENGINE_FIELD_KIND(Ref<SceneObject>, ObjectRef)
ENGINE_FIELD_KIND(Ref<Transform>, TransformRef)
ENGINE_FIELD_KIND(OperationArgument, Literal)
#undef ENGINE_FIELD_KIND

template <class U>
struct FieldTraits<Ref<U>> {
    static_assert(std::is_base_of_v<Component, U>, "Ref fields point at objects, transforms or components");
    static constexpr bool supported = true;
    static constexpr FieldKind kind = FieldKind::ComponentRef;
};

template <class E>
struct FieldTraits<std::vector<E>> : FieldTraits<E> {
    static constexpr bool isList = true;
};

template <class M>
void describeElement(FieldDescriptor& field) {
    field.kind = FieldTraits<M>::kind;
    if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
        field.assignRef = [](void* slot, SceneObject& object, Component*) {
            *static_cast<Ref<SceneObject>*>(slot) = Ref<SceneObject>(&object);
            return true;
        };
    } else if constexpr (std::is_same_v<M, Ref<Transform>>) {
        // A generic parameter keeps SceneObject incomplete here; it is complete where this runs.
        field.assignRef = [](void* slot, auto& object, Component*) {
            *static_cast<Ref<Transform>*>(slot) = Ref<Transform>(&object.transform());
            return true;
        };
    } else if constexpr (FieldTraits<M>::kind == FieldKind::ComponentRef) {
        using U = std::remove_pointer_t<decltype(std::declval<M>().get())>;
        field.referencedClass = typeNameOf<U>();
        field.assignRef = [](void* slot, SceneObject&, Component* component) {
            U* typed = dynamic_cast<U*>(component);
            if (!typed) return false;
            *static_cast<M*>(slot) = M(typed);
            return true;
        };
    }
}

template <class T>
template <class M, class C>
ClassInfo<T>& ClassInfo<T>::field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(FieldTraits<M>::supported, "this member type cannot be reflected");
    FieldDescriptor field;
    field.name = std::move(name);
    field.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    if constexpr (requires { FieldTraits<M>::isList; }) {
        using E = typename M::value_type;
        field.isList = true;
        field.resize = [](void* list, size_t size) { static_cast<M*>(list)->resize(size); };
        field.element = [](void* list, size_t index) -> void* { return &(*static_cast<M*>(list))[index]; };
        describeElement<E>(field);
    } else {
        describeElement<M>(field);
    }
    descriptor_.fields.push_back(std::move(field));
    return *this;
}

template <class T>
template <class E, class C>
ClassInfo<T>& ClassInfo<T>::enumField(std::string name, E C::*member, std::vector<std::pair<std::string, E>> values) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int), "enum fields are stored as int");
    FieldDescriptor field;
    field.name = std::move(name);
    field.kind = FieldKind::Enum;
    field.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
    for (auto& [valueName, value] : values) field.enumValues.emplace_back(valueName, static_cast<int>(value));
    descriptor_.fields.push_back(std::move(field));
    return *this;
}

template <class T>
std::unique_ptr<ClassDescriptor> ClassRegistry::describe(std::string name) const {
    static_assert(std::is_base_of_v<Component, T>);
    auto descriptor = std::make_unique<ClassDescriptor>();
    descriptor->name = std::move(name);
    descriptor->type = typeid(T);
    descriptor->typeName = typeNameOf<T>();
    descriptor->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(ClassInfo<T> & info) { T::Describe(info); }) {
        ClassInfo<T> info(*descriptor);
        T::Describe(info);
    }
    return descriptor;
}

template <class T>
const ClassDescriptor* ClassRegistry::add(std::string name) {
    const std::type_index type(typeid(T));
    if (const ClassDescriptor* existing = find(type); existing && existing->name == name && find(name) == existing) {
        return existing;
    }
    if (refused(name, type, typeNameOf<T>())) return nullptr;
    return &keep(describe<T>(std::move(name)), true);
}

template <class T>
const ClassDescriptor& ClassRegistry::get() {
    if (const ClassDescriptor* existing = find(std::type_index(typeid(T)))) return *existing;
    std::string name = typeNameOf<T>();
    const bool named = !find(name);
    return keep(describe<T>(std::move(name)), named);
}

}  // namespace engine
