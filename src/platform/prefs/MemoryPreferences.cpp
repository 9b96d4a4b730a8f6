/*
 * Keeps preference strings in an ordered map and hands out copies; setting an existing key
 * replaces its value, and a missing key reads as nullopt.
 */
#include "platform/prefs/MemoryPreferences.h"

namespace zephyl::prefs {

std::optional<std::string> MemoryPreferences::Get(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MemoryPreferences::Set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace zephyl::prefs
