#pragma once

namespace zephyl::flow {

class CommandRegistry;

// Registers the commands on the accessibility tree:
//   print-tree           shows the tree of what is on the screen, a node a line: its role and
//                        label (the node's path by label), its states and its element's path
//   keys KEY [KEY...]    presses keys as a keyboard without a pointer would, a frame each: tab,
//                        shift+tab, enter, space, up, down, left, right
//   expect-ring PATH     the focus ring is around the element (keys are in use and it has the
//                        keyboard's focus)
void AddAccessibilityCommands(CommandRegistry& commands);

}  // namespace zephyl::flow
