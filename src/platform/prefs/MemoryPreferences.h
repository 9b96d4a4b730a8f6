#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/prefs/Preferences.h"

namespace zephyl::prefs {

// Preferences that live as long as the object: for tests of code that uses a store.
class MemoryPreferences final : public Preferences {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    // Nothing outlives the object, so there is nothing to keep together.
    void BeginBatch() override {}
    void EndBatch() override {}

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace zephyl::prefs
