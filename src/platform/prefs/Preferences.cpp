/*
 * Defines the interface's virtual destructor out of line, beside no other code.
 */
#include "platform/prefs/Preferences.h"

namespace zephyl::prefs {

Preferences::~Preferences() = default;

}  // namespace zephyl::prefs
