/*
 * Maps stored type names to factories and live component types back to names. Add fills both maps
 * together, Create reads one and NameOf the other.
 */
#include "platform/engine/ComponentRegistry.h"

#include <stdexcept>

#include "platform/engine/Component.h"

namespace zephyl::engine {

void ComponentRegistry::Add(std::string name, std::type_index type, Factory factory) {
    auto known = names_.find(type);
    // Checked before either map changes. Repeating a type under the same name is allowed and
    // replaces its factory.
    if (known != names_.end() && known->second != name)
        throw std::logic_error("component type registered as '" + known->second + "' and '" + name +
                               "'");
    names_[type] = name;
    factories_[std::move(name)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = factories_.find(std::string(typeName));
    return it == factories_.end() ? nullptr : it->second();
}

std::string_view ComponentRegistry::NameOf(const Component& component) const {
    // typeid on a polymorphic reference gives the dynamic type, so a base reference finds the
    // derived name.
    auto it = names_.find(typeid(component));
    return it == names_.end() ? std::string_view{} : std::string_view(it->second);
}

}  // namespace zephyl::engine
