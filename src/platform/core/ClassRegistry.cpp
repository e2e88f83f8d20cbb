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

const OperationDescriptor* ClassDescriptor::findOperation(std::string_view operationName) const {
    for (const OperationDescriptor& operation : operations) {
        if (operation.name == operationName) return &operation;
    }
    return nullptr;
}

ClassRegistry::ClassRegistry() = default;

const ClassDescriptor* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassDescriptor* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassDescriptor*> ClassRegistry::all() const {
    std::vector<const ClassDescriptor*> result;
    for (const auto& [name, descriptor] : byName_) result.push_back(descriptor.get());
    return result;
}

void ClassRegistry::resetClassFields() const {
    for (const auto& [name, descriptor] : byName_) {
        if (descriptor->resetClassFields) descriptor->resetClassFields();
    }
}

std::string demangledTypeName(const std::type_info& type) {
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
