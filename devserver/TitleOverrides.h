#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace zephyl::devserver {

// Titles a flow gave a user's plans and articles (one text for all of them), so that it can see
// how the app copes with long or odd titles without changing anyone else's. In memory only, gone
// when the server stops; safe to use from the worker threads.
class TitleOverrides {
public:
    void Set(std::int64_t userId, std::string title);
    // Gives `records` (one object with a "title", or an array of them) the user's title, when a
    // flow set one.
    void Apply(std::optional<std::int64_t> userId, json::Json& records) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::string> titles_;
};

}  // namespace zephyl::devserver
