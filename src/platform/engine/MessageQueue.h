#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace zephyl::engine {

// Named messages for an element found by name, posted from any thread and
// taken by the main loop once a frame.
class MessageQueue {
public:
    struct Message {
        std::string target;
        std::string method;
        std::string text;
    };

    void Post(Message message);
    std::vector<Message> TakeAll();

private:
    std::mutex mutex_;
    std::vector<Message> pending_;
};

}  // namespace zephyl::engine
