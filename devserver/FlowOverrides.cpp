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

}  // namespace zephyl::devserver
