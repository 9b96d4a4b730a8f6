/*
 * Covers messages sent to an element by name: PostMessage queues a target, a method and a text,
 * and the next Step passes the text to the handler that a component registered with OnMessage. One
 * test posts from another thread and checks timing and order, the other what becomes of messages
 * nobody takes.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Engine.h"

namespace zephyl::engine {
namespace {

struct Listener : Component {
    static constexpr std::string_view kTypeName = "Listener";
    std::vector<std::string> received;
    void OnCreate() override {
        // Registered on creation, so the handler is in place before the first step. The text comes
        // as a view and is copied into a string to be kept.
        OnMessage("OnGetOaidCallBack",
                  [this](std::string_view text) { received.emplace_back(text); });
    }
};

TEST(MessageTest, PostedFromThreadsDeliveredOnTheNextFrameInOrder) {
    Engine engine;
    Listener& listener =
        engine.CreateRoot("managers").CreateChild("NativeBridgeManager").AddComponent<Listener>();
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            engine.PostMessage("NativeBridgeManager", "OnGetOaidCallBack", std::to_string(i));
    });
    // All hundred messages are queued once the thread has ended, so the empty list that follows
    // shows that posting alone calls no handler.
    poster.join();
    EXPECT_TRUE(listener.received.empty());
    engine.Step(1.0f / 60);
    ASSERT_EQ(listener.received.size(), 100u);
    EXPECT_EQ(listener.received.front(), "0");
    EXPECT_EQ(listener.received.back(), "99");
}

TEST(MessageTest, UnknownTargetOrMethodIsAWarningNotAFailure) {
    std::vector<std::string> warnings;
    EngineLog log([&](EngineLog::Level level, std::string_view line) {
        if (level == EngineLog::Level::Warning) warnings.emplace_back(line);
    });
    Engine engine(&log);
    Listener& listener = engine.CreateRoot("NativeBridgeManager").AddComponent<Listener>();
    engine.PostMessage("Nobody", "OnGetOaidCallBack", "x");
    engine.PostMessage("NativeBridgeManager", "OnUnknown", "x");
    engine.Step(1.0f / 60);
    // One warning for the missing element and one for the missing method.
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(listener.received.empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

}  // namespace
}  // namespace zephyl::engine
