#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zephyl::engine {

// Named messages for an element found by name, posted from any thread and
// taken by the main loop once a frame. Whoever takes them may be told of each post, on the
// posting thread, to wake the loop for it.
class MessageQueue {
public:
    struct Message {
        std::string target;
        std::string method;
        std::string text;
    };

    void Post(Message message);
    std::vector<Message> TakeAll();
    // Called after each post, on the posting thread; it must be safe there.
    void SetOnPost(std::function<void()> onPost);

private:
    std::mutex mutex_;
    std::vector<Message> pending_;
    std::function<void()> onPost_;
};

}  // namespace zephyl::engine
