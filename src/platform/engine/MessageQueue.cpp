/*
 * Gathers messages from any thread under one mutex and hands them over as one batch, in posting
 * order.
 */
#include "platform/engine/MessageQueue.h"

#include <utility>

namespace zephyl::engine {

void MessageQueue::Post(Message message) {
    std::function<void()> onPost;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(message));
        onPost = onPost_;
    }
    // Runs a copy after the lock is released, so a callback that posts or takes messages itself
    // cannot deadlock.
    if (onPost) onPost();
}

std::vector<MessageQueue::Message> MessageQueue::TakeAll() {
    std::vector<Message> taken;
    std::lock_guard lock(mutex_);
    taken.swap(pending_);
    return taken;
}

void MessageQueue::SetOnPost(std::function<void()> onPost) {
    std::lock_guard lock(mutex_);
    onPost_ = std::move(onPost);
}

}  // namespace zephyl::engine
