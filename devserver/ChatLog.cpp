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

}  // namespace zephyl::devserver
