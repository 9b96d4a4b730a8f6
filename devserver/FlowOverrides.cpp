/*
 * Keeps each user's changes in memory and applies them to JSON answers in place. The setters
 * record a title, a corpus flag or a list length by user id, and the Apply methods look the id up
 * and leave the JSON alone when there is no user or no entry. One mutex guards all three
 * containers.
 */
#include "FlowOverrides.h"

#include "platform/json/Json.h"

namespace zephyl::devserver {

void FlowOverrides::SetTitle(std::int64_t userId, std::string title) {
    const std::lock_guard lock(mutex_);
    titles_[userId] = std::move(title);
}

void FlowOverrides::ApplyTitle(std::optional<std::int64_t> userId, json::Json& records) const {
    if (!userId) return;
    const std::lock_guard lock(mutex_);
    const auto title = titles_.find(*userId);
    if (title == titles_.end()) return;
    // Assignment by key also adds a title to an object that had none.
    if (records.is_object()) records["title"] = title->second;
    if (!records.is_array()) return;
    for (json::Json& record : records)
        if (record.is_object()) record["title"] = title->second;
}

void FlowOverrides::ShowCorpus(std::int64_t userId) {
    const std::lock_guard lock(mutex_);
    corpus_.insert(userId);
}

bool FlowOverrides::ShowsCorpus(std::optional<std::int64_t> userId) const {
    const std::lock_guard lock(mutex_);
    return userId && corpus_.contains(*userId);
}

void FlowOverrides::SetListLength(std::int64_t userId, std::size_t length) {
    const std::lock_guard lock(mutex_);
    listLengths_[userId] = length;
}

void FlowOverrides::ApplyListLength(std::optional<std::int64_t> userId, json::Json& list) const {
    if (!userId || !list.is_array() || list.empty()) return;
    std::size_t length = 0;
    {
        // Only the lookup needs the lock; copying out the length lets a long list be built without
        // blocking other requests.
        const std::lock_guard lock(mutex_);
        const auto found = listLengths_.find(*userId);
        if (found == listLengths_.end()) return;
        length = found->second;
    }
    json::Json lengthened = json::Json::array();
    for (std::size_t i = 0; i < length; ++i) {
        // Wraps round the original: three articles stretched to five use indices 0, 1, 2, 0, 1,
        // with titles numbered 1 to 5. A shorter length cuts the list, and 0 empties it.
        json::Json article = list[i % list.size()];
        if (article.is_object() && article["title"].is_string())
            article["title"] =
                article["title"].get<std::string>() + "（" + std::to_string(i + 1) + "）";
        lengthened.push_back(std::move(article));
    }
    list = std::move(lengthened);
}

}  // namespace zephyl::devserver
