#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace zephyl::engine {

class Component;

// Component types by the name stored views use for them. Each type declares
// `static constexpr std::string_view kTypeName` and is registered once at
// start-up by the module that defines it.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register() {
        Add(std::string(T::kTypeName), typeid(T), [] { return std::make_unique<T>(); });
    }

    // nullptr for a type name nobody registered.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    // The registered name of a live component's type; empty when unregistered.
    std::string_view NameOf(const Component& component) const;

private:
    void Add(std::string name, std::type_index type, Factory factory);

    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace zephyl::engine
