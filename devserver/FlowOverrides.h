#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/json/JsonFwd.h"

namespace zephyl::devserver {

// What a flow changed for one user's answers, so that it can see how the app copes with long
// titles, editors' HTML or long lists without changing anyone else's: one title for all their
// plans and articles, the article corpus in place of category 1's list, and every list made a
// given length. In memory only, gone when
// the server stops; safe to use from the worker threads.
class FlowOverrides {
public:
    void SetTitle(std::int64_t userId, std::string title);
    // Gives `records` (one object with a "title", or an array of them) the user's title, when a
    // flow set one.
    void ApplyTitle(std::optional<std::int64_t> userId, json::Json& records) const;

    void ShowCorpus(std::int64_t userId);
    bool ShowsCorpus(std::optional<std::int64_t> userId) const;

    static constexpr std::size_t kMaxListLength = 100000;
    void SetListLength(std::int64_t userId, std::size_t length);
    // Repeats the articles of `list` (an array) until it is the user's length, numbering each
    // title by its position from 1, when a flow set one.
    void ApplyListLength(std::optional<std::int64_t> userId, json::Json& list) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::string> titles_;
    std::set<std::int64_t> corpus_;
    std::map<std::int64_t, std::size_t> listLengths_;
};

}  // namespace zephyl::devserver
