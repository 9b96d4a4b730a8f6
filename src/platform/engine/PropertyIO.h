#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Element.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {

// The one interface through which a component states its stored members.
// Loading a stored view, saving a live element and cloning all go through a
// component's Describe(PropertyIO&), so there is a single list of members per
// component type.
//
// References name an element by its path inside the view. A reference field
// of an element type (Weak<Element>) takes the element itself; a field of a
// component type takes that component of the element, and an element without
// one is a mistyped reference.
class PropertyIO {
public:
    virtual ~PropertyIO() = default;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;

    template <class T>
    void Ref(std::string_view name, Weak<T>& ref) {
        if (!WantsRefs()) return;
        if (Loading()) {
            std::optional<ResolvedRef> target = LoadRef(name, std::nullopt);
            if (target) ref = Typed<T>(name, *target);
        } else {
            SaveRef(name, ElementOf(ref.Get()));
        }
    }

    template <class T>
    void RefList(std::string_view name, std::vector<Weak<T>>& refs) {
        if (!WantsRefs()) return;
        if (Loading()) {
            std::optional<std::size_t> count = RefListSize(name);
            if (!count) return;
            refs.clear();
            for (std::size_t i = 0; i < *count; ++i)
                if (std::optional<ResolvedRef> target = LoadRef(name, i))
                    refs.push_back(Typed<T>(name, *target));
        } else {
            std::vector<Element*> elements;
            for (const auto& ref : refs) elements.push_back(ElementOf(ref.Get()));
            SaveRefList(name, elements);
        }
    }

protected:
    struct ResolvedRef {
        Element* element;  // nullptr for a stored null reference
        std::string path;  // as written, for messages
    };

    virtual bool Loading() const = 0;
    virtual bool WantsRefs() const = 0;
    // The stored reference of a field (index for list members); nothing when
    // the field is not stored. Throws a ViewError naming view, field and path
    // when the path names no element.
    virtual std::optional<ResolvedRef> LoadRef(std::string_view name,
                                               std::optional<std::size_t> index) = 0;
    virtual std::optional<std::size_t> RefListSize(std::string_view name) = 0;
    virtual void SaveRef(std::string_view name, Element* target) = 0;
    virtual void SaveRefList(std::string_view name, const std::vector<Element*>& targets) = 0;
    [[noreturn]] virtual void Mistyped(std::string_view name, const std::string& path,
                                       std::string_view expectedType) = 0;

private:
    static Element* ElementOf(Element* element) { return element; }
    template <class T>
    static Element* ElementOf(T* component) {
        return component ? &component->GetElement() : nullptr;
    }

    template <class T>
    Weak<T> Typed(std::string_view name, const ResolvedRef& target) {
        if (!target.element) return {};
        if constexpr (std::is_same_v<T, Element>) {
            return target.element;
        } else {
            T* component = target.element->GetComponent<T>();
            if (!component) Mistyped(name, target.path, T::kTypeName);
            return component;
        }
    }
};

}  // namespace zephyl::engine
