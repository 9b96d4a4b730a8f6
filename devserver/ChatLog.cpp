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

void ChatLog::ReplyNext(std::int64_t userId, std::string reply) {
    std::lock_guard lock(mutex_);
    replies_.insert_or_assign(userId, std::move(reply));
}

std::optional<std::string> ChatLog::TakeReply(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    const auto found = replies_.find(userId);
    if (found == replies_.end()) return std::nullopt;
    std::string reply = std::move(found->second);
    replies_.erase(found);
    return reply;
}

}  // namespace zephyl::devserver
