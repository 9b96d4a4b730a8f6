#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zephyl::devserver {

// What the development endpoints read and set about chat completions: the bodies each user sent,
// so that flows can check what arrived, and the refusals or replies asked for the next ones, so
// that flows can see a failing answer or one of a given text. The bodies carry the user's messages,
// so they stay in memory only: never written to the state file or a log, and gone when the server
// stops. Safe to use from the worker threads.
class ChatLog {
public:
    void Add(std::int64_t userId, std::string body);
    // Oldest first; none for a user who sent nothing.
    std::vector<std::string> Of(std::int64_t userId) const;

    // The user's next chat completion is to be refused.
    void RefuseNext(std::int64_t userId);
    // Whether this one is, which uses the refusal up.
    bool TakeRefusal(std::int64_t userId);
    // The user's next chat completion is to be answered with this one reply.
    void ReplyNext(std::int64_t userId, std::string reply);
    // The reply asked for this one, which uses it up; none when none was.
    std::optional<std::string> TakeReply(std::int64_t userId);

private:
    mutable std::mutex mutex_;
    std::map<std::int64_t, std::vector<std::string>> bodies_;
    std::set<std::int64_t> refusals_;
    std::map<std::int64_t, std::string> replies_;
};

}  // namespace zephyl::devserver
