/*
 * Puts both questions to the host through NativeBridgeManager::instance, which must be set
 * beforehand.
 */
#include "bridge/KeyboardState.h"

#include <string_view>

#include "bridge/HostMethods.h"
#include "bridge/NativeBridgeManager.h"

namespace zephyl {

namespace {

bool HostSaysYes(std::string_view method) {
    // An empty optional never equals "1", so a missing answer needs no check.
    return NativeBridgeManager::instance->NativeCallNoArgs(method) == "1";
}

}  // namespace

KeyboardState AskKeyboardState() {
    KeyboardState state;
    state.enabled = HostSaysYes(HostMethod::isKeyboardEnabled);
    state.selected = HostSaysYes(HostMethod::isKeyboardSelected);
    return state;
}

}  // namespace zephyl
