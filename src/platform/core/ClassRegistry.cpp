#include "platform/core/ClassRegistry.h"

#include <cstdlib>
#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#endif

namespace engine {

const FieldDescriptor* ClassDescriptor::findField(std::string_view fieldName) const {
    for (const FieldDescriptor& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

std::string_view parameterKindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::None: return "no argument";
        case ParameterKind::Int: return "a whole number";
        case ParameterKind::Float: return "a number";
        case ParameterKind::Text: return "a text";
    }
    return "no argument";
}

bool argumentFits(ParameterKind kind, const OperationArgument& argument) {
    switch (kind) {
        case ParameterKind::None: return std::holds_alternative<std::monostate>(argument);
        case ParameterKind::Int: return std::holds_alternative<int>(argument);
        case ParameterKind::Float: return std::holds_alternative<float>(argument) || std::holds_alternative<int>(argument);
        case ParameterKind::Text: return std::holds_alternative<std::string>(argument);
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

bool ClassRegistry::refused(const std::string& name, std::type_index type) const {
    const std::string cls = demangledTypeName(type);
    if (const ClassDescriptor* holder = find(name)) {
        log_.error("class registry: the name \"" + name + "\" is taken by " + demangledTypeName(holder->type) +
                   "; " + cls + " is not registered under it");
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
        if (descriptor->resetClassFields) descriptor->resetClassFields();
    }
}

std::string demangledTypeName(std::type_index type) {
#if defined(__GNUC__) || defined(__clang__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) {
        std::string name(demangled);
        std::free(demangled);
        return name;
    }
#endif
    return type.name();
}

}  // namespace engine
