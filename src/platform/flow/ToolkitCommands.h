#pragma once

#include <string>

#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class CommandRegistry;
class FlowDriver;

// Registers the commands that need nothing but the UI toolkit:
//   show VIEW              puts the stored view VIEW under the top of the tree
//                          (for views made for a test; the app opens its own)
//   tap PATH               a finger's press and release at the element's centre
//   type PATH TEXT         taps the input field, then types TEXT a character a frame
//   clear PATH             taps the input field, then empties it (one change)
//   set PATH VALUE         a slider to VALUE, or a toggle on/off by tapping it
//   drag PATH DX DY [N]    presses at the element's centre and moves DX, DY
//                          canvas units (y upwards) in N steps (10), then lets go
//   wait SECONDS, timeout SECONDS
//   expect-visible, expect-hidden, expect-text, expect-on, expect-off,
//   expect-interactable, expect-not-interactable, expect-focused, expect-not-focused
// Actions wait (up to the timeout) until their element can be touched; a
// covered or hidden element fails with what is in the way.
void AddToolkitCommands(CommandRegistry& commands);

// What `type PATH TEXT` does, for commands that work out the text themselves.
Outcome TypeInto(FlowDriver& driver, const std::string& path, const std::string& text);
// One check of what `expect-text PATH TEXT` waits for, for commands that work out the text
// themselves.
Outcome CheckText(FlowDriver& driver, const std::string& path, const std::string& expected);

}  // namespace zephyl::flow
