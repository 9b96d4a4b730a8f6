#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zephyl::engine {

class ComponentRegistry;
class Element;
class Resources;

// A stored view that cannot be built: the message names the view, and where it
// applies the element, the field and the path.
class ViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds element trees from stored views ("prefab/<Name>.json") and clones
// live elements through the same description. A view that fails to build
// leaves nothing behind and runs no hook.
//
// A stored view is one element object:
//   { "name": "Vippanel", "active": true,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "anchoredPosition": [0,0],
//               "sizeDelta": [0,0], "pivot": [0.5,0.5], "rotation": 0, "scale": [1,1] },
//     "components": [ { "type": "Vippanel", "btn_close": "top/btn_close",
//                       "toggleList": ["list/a", "list/b"] } ],
//     "children": [ ... ] }
// Component members are those the component's Describe names; references are
// paths below the view's root ("" is the root itself, null is no reference).
class ViewLoader {
public:
    ViewLoader(const Resources& resources, const ComponentRegistry& registry);
    ~ViewLoader();

    bool HasView(std::string_view viewName) const;
    // The view becomes the parent's last child; its hooks run as it enters.
    Element& Instantiate(std::string_view viewName, Element& parent);
    // A copy of a live element with its current state, as parent's last child.
    // References inside the source point into the copy; others stay as they are.
    Element& Clone(const Element& source, Element& parent);
    // The description of a live element, as JSON text (clone's first half).
    std::string Describe(const Element& source) const;

    // A live element described once and copied as often as asked, each copy as Clone makes it
    // of the element as it was when described: for a list that makes many items of one
    // template, without describing it anew for each. The elements outside it that it refers to
    // must outlive the copies made (std::logic_error otherwise).
    class Copies {
    public:
        ~Copies();
        Copies(Copies&&) noexcept;
        Copies& operator=(Copies&&) noexcept;
        Element& MakeUnder(Element& parent) const;

    private:
        friend class ViewLoader;
        struct State;
        explicit Copies(std::unique_ptr<State> state);
        std::unique_ptr<State> state_;
    };
    Copies CopiesOf(const Element& source) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zephyl::engine
