/*
 * Compares two elements through their parent links: the deeper one is lifted to the other's depth,
 * then both climb together until they share a parent, where the sibling index decides.
 */
#include "platform/ui/TreeOrder.h"

#include "platform/engine/Element.h"

namespace zephyl::ui {

std::size_t DepthOf(const engine::Element& element) {
    std::size_t depth = 0;
    for (const engine::Element* e = element.Parent(); e; e = e->Parent()) ++depth;
    return depth;
}

bool TreeOrderLess(const engine::Element& a, const engine::Element& b) {
    if (&a == &b) return false;
    std::size_t depthA = DepthOf(a);
    std::size_t depthB = DepthOf(b);
    const engine::Element* x = &a;
    const engine::Element* y = &b;
    for (; depthA > depthB; --depthA) x = x->Parent();
    for (; depthB > depthA; --depthB) y = y->Parent();
    if (x == y) return x != &a;  // one holds the other: the ancestor comes first
    // At equal depth both reach the top together, so neither runs past it; with separate trees the
    // loop ends when both parents are null.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

}  // namespace zephyl::ui
