/*
 * Writes an accessibility tree as JSON text, nesting each node's children inside it. The tree
 * stores nodes in one list and links them by index, so NodeJson recurses from each root; the
 * indices must be valid and free of cycles, or the recursion would not end.
 */
#include "platform/ui/AccessibilityJson.h"

#include "platform/json/Json.h"
#include "platform/ui/AccessibilityTree.h"

namespace zephyl::ui {

namespace {

json::Json NodeJson(const AccessTree& tree, const AccessNode& node, float screenHeight) {
    json::Json state = {{"disabled", node.state.disabled},
                        {"checked", node.state.checked},
                        {"focused", node.state.focused}};
    // A value appears only where the node has one, while a text field writes its text even when
    // empty.
    if (node.state.value) state["value"] = *node.state.value;
    if (node.role == AccessRole::TextField) state["text"] = node.state.text;
    json::Json actions = json::Json::array();
    for (AccessAction action : kAllActions)
        if (node.Has(action)) actions.push_back(std::string(ActionName(action)));
    json::Json children = json::Json::array();
    for (int child : node.children)
        children.push_back(NodeJson(tree, tree.nodes[child], screenHeight));
    // Bounds are flipped to count from the screen's top: on a screen 1000 high, a node at 100 with
    // height 50 gets 850.
    const engine::Rect& b = node.bounds;
    return {{"id", node.id},
            {"role", std::string(RoleName(node.role))},
            {"label", node.label},
            {"state", std::move(state)},
            {"bounds", {b.x, screenHeight - b.y - b.height, b.width, b.height}},
            {"actions", std::move(actions)},
            {"children", std::move(children)}};
}

}  // namespace

std::string AccessTreeJson(const AccessTree& tree, float screenHeight) {
    json::Json nodes = json::Json::array();
    for (int root : tree.roots) nodes.push_back(NodeJson(tree, tree.nodes[root], screenHeight));
    return json::Serialize(json::Json{{"nodes", std::move(nodes)}});
}

}  // namespace zephyl::ui
