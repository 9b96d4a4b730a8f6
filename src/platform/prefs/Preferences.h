#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zephyl::prefs {

// A store that cannot be opened, read or written. The message is one line that
// names the file and the cause; it never carries a stored value.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Persistent string values by key. Keys are never deleted.
class Preferences {
public:
    virtual ~Preferences();

    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, std::string_view value) = 0;

    // The writes between BeginBatch and its EndBatch are kept all together or not at all: a
    // process killed in between keeps none of them, and EndBatch keeps them all before it
    // returns. Batches nest; the outermost EndBatch keeps them. Reads see the batch's writes.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
};

}  // namespace zephyl::prefs
