#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zephyl::devserver {

// The chat-completion bodies each user sent, for the development endpoint that lets flows check
// what arrived. They carry the user's messages, so they stay in memory only: never written to the
// state file or a log, and gone when the server stops. Safe to use from the worker threads.
class ChatLog {
public:
    void Add(std::int64_t userId, std::string body);
    // Oldest first; none for a user who sent nothing.
    std::vector<std::string> Of(std::int64_t userId) const;

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::vector<std::string>> bodies_;
};

}  // namespace zephyl::devserver
