/*
 * Guards a list of messages with a mutex so that any thread can post.
 */
#include "platform/engine/MessageQueue.h"

namespace zephyl::engine {

void MessageQueue::Post(Message message) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
}

std::vector<MessageQueue::Message> MessageQueue::TakeAll() {
    std::vector<Message> taken;
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and leaves the queue empty.
    taken.swap(pending_);
    return taken;
}

}  // namespace zephyl::engine
