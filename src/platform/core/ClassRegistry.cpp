/*
 * Keeps the descriptors of component classes and answers lookups by name or by C++ type. The
 * header's registration templates look for an existing entry first, let refused turn down a
 * conflicting name, and hand a newly built descriptor to keep. Both maps point into the one owning
 * list, so a descriptor found here lives as long as the registry. The other functions serve the
 * descriptors: searches through their fields and operations, the matching of arguments to
 * parameters, and the type name cut out of a signature.
 */
#include "platform/core/ClassRegistry.h"

#include <cstdlib>

namespace engine {

// The first match wins, since ClassInfo adds fields without looking for duplicates; the pointer
// holds until the list grows.
const FieldDescriptor* ClassDescriptor::findField(std::string_view fieldName) const {
    for (const FieldDescriptor& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

std::string_view parameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::None:
            return "no argument";
        case ParameterKind::Int:
            return "a whole number";
        case ParameterKind::Float:
            return "a number";
        case ParameterKind::Text:
            return "a text";
    }
    return "no argument";
}

bool argumentFits(ParameterKind kind, const OperationArgument& argument) {
    switch (kind) {
        case ParameterKind::None:
            return std::holds_alternative<std::monostate>(argument);
        case ParameterKind::Int:
            return std::holds_alternative<int>(argument);
        case ParameterKind::Float:
            // A whole number 3 fits because argumentAs turns it into 3.0f; the reverse, 2.5 for an
            // Int, is refused.
            return std::holds_alternative<float>(argument) || std::holds_alternative<int>(argument);
        case ParameterKind::Text:
            return std::holds_alternative<std::string>(argument);
    }
    return false;
}

const OperationDescriptor* ClassDescriptor::findOperation(std::string_view operationName) const {
    for (const OperationDescriptor& operation : operations) {
        if (operation.name == operationName) return &operation;
    }
    return nullptr;
}

const ClassDescriptor* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassDescriptor* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Whatever holds the name counts as a conflict, even the same class, so add must return for an
// unchanged repeat before asking.
bool ClassRegistry::refused(const std::string& name, std::type_index type, const std::string& cls) const {
    if (const ClassDescriptor* holder = find(name)) {
        log_.error("class registry: the name \"" + name + "\" is taken by " + holder->typeName + "; " + cls +
                   " is not registered under it");
        return true;
    }
    if (const ClassDescriptor* existing = find(type)) {
        log_.error("class registry: " + cls + " is registered as \"" + existing->name + "\" already; \"" + name +
                   "\" is refused");
        return true;
    }
    return false;
}

const ClassDescriptor& ClassRegistry::keep(std::unique_ptr<ClassDescriptor> descriptor, bool named) {
    // Growing the list moves the owning pointers, not the descriptors, so the addresses in both
    // maps stay good.
    const ClassDescriptor& kept = *descriptors_.emplace_back(std::move(descriptor));
    byType_[kept.type] = &kept;
    if (named) byName_[kept.name] = &kept;
    return kept;
}

std::vector<const ClassDescriptor*> ClassRegistry::all() const {
    std::vector<const ClassDescriptor*> result;
    for (const auto& descriptor : descriptors_) result.push_back(descriptor.get());
    return result;
}

void ClassRegistry::resetClassFields() const {
    for (const auto& descriptor : descriptors_) {
        // A class that declared no reset holds an empty function, and calling one would throw.
        if (descriptor->resetClassFields) descriptor->resetClassFields();
    }
}

// GCC: "constexpr const char* pawmend_type_name::signature() [with T = engine::Camera]";
// Clang: "const char *pawmend_type_name::signature() [T = engine::Camera]". GCC writes an anonymous
// namespace as "{anonymous}", which is given the demangler's spelling.
std::string typeNameFromSignature(std::string_view signature) {
    const size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return std::string(signature);
    std::string_view name = signature.substr(start + 4);
    int depth = 0;
    size_t end = 0;
    for (; end < name.size(); ++end) {
        const char c = name[end];
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')') --depth;
        // At depth 0 this bracket closes the signature, so "engine::Camera]" gives
        // "engine::Camera"; in "int [3]]" the first one only lowers the depth from 1 to 0.
        if (c == ']' && depth-- == 0) break;
        if (c == ';' && depth == 0) break;
    }
    std::string result(name.substr(0, end));
    constexpr std::string_view kGccAnonymous = "{anonymous}", kAnonymous = "(anonymous namespace)";
    for (size_t at = result.find(kGccAnonymous); at != std::string::npos; at = result.find(kGccAnonymous, at)) {
        result.replace(at, kGccAnonymous.size(), kAnonymous);
        at += kAnonymous.size();
    }
    return result;
}

}  // namespace engine
