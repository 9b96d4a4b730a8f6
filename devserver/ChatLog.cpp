/*
 * Keeps each user's chat bodies and pending refusals in memory, with the one mutex held for the
 * length of each call.
 */
#include "ChatLog.h"

namespace zephyl::devserver {

void ChatLog::Add(std::int64_t userId, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[userId].push_back(std::move(body));
}

std::vector<std::string> ChatLog::Of(std::int64_t userId) const {
    std::lock_guard lock(mutex_);
    const auto found = bodies_.find(userId);
    return found == bodies_.end() ? std::vector<std::string>() : found->second;
}

void ChatLog::RefuseNext(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    // A set holds a user once, so asking twice before the next completion still refuses just one.
    refusals_.insert(userId);
}

bool ChatLog::TakeRefusal(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    return refusals_.erase(userId) > 0;
}

}  // namespace zephyl::devserver
