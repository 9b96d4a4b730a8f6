#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyl::engine {
class Element;
}

namespace zephyl::flow {

// A reference field of a component as its Describe states it: a single
// reference has one target (nullptr when unset), a list has one per item.
struct Reference {
    std::string name;
    std::vector<engine::Element*> targets;
    bool list = false;
};

// The reference fields of every component on the element, in component order.
std::vector<Reference> CollectReferences(engine::Element& element);
// The first field of that name and kind; nullptr when there is none.
const Reference* FindReference(const std::vector<Reference>& references, std::string_view name,
                               bool list);

}  // namespace zephyl::flow
