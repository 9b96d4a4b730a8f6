/*
 * Pins down the order and lifetime rules of the event dispatcher. Listeners write their name and
 * method into one shared journal, so a raise can be compared with an exact sequence. A handler is
 * identified by its object and method together, which lets a newly made one remove or move an
 * earlier subscription. The tests also cover changes during a raise, throwing handlers and
 * listeners that are destroyed while subscribed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventArgs.h"
#include "core/GameEventManager.h"
#include "core/TEventDispatcher.h"

namespace zephyl {
namespace {

using Dispatcher = TEventDispatcher<EventSender>;

// Subscribers whose methods write into one journal; their identity is the object plus the method.
struct Listener : engine::Lifetime {
    Listener(std::string name, std::vector<std::string>& journal)
        : name(std::move(name)), journal(journal) {}

    void First(EventSender, const EventArgs*) { journal.push_back(name + ".First"); }
    void Second(EventSender, const EventArgs*) { journal.push_back(name + ".Second"); }
    void Fail(EventSender, const EventArgs*) {
        // Writes before throwing, so the journal proves that the handler was reached.
        journal.push_back(name + ".Fail");
        throw std::runtime_error("handler failed");
    }
    // Changes the subscriptions from inside a raise; dispatcher and other must be set first, as
    // both start out null.
    void UnsubscribeOther(EventSender, const EventArgs*) {
        journal.push_back(name + ".UnsubscribeOther");
        dispatcher->RemoveListener("E", {other, &Listener::First});
        dispatcher->AddListener("E", {other, &Listener::Second});
    }

    std::string name;
    // A reference to the fixture's journal, which must outlive the listener.
    std::vector<std::string>& journal;
    Dispatcher* dispatcher = nullptr;
    Listener* other = nullptr;
};

class EventBusTest : public ::testing::Test {
protected:
    std::vector<std::string> Raise() {
        // Each call starts from an empty journal, so its result holds this raise alone.
        journal.clear();
        bus.RaiseEvent("E", nullptr, nullptr);
        return journal;
    }

    std::vector<std::string> journal;
    Dispatcher bus;
    // Declared after the journal they refer to, so they are built after it and destroyed before
    // it.
    Listener a{"a", journal};
    Listener b{"b", journal};
};

using Journal = std::vector<std::string>;

TEST_F(EventBusTest, RaisingAnIdentifierWithoutEntryDoesNothing) {
    EXPECT_NO_THROW(bus.RaiseEvent("nobody", nullptr, nullptr));
    EXPECT_FALSE(bus.HasEntry("nobody"));
}

TEST_F(EventBusTest, AHandlerIsHeldOnceAndResubscribingMovesItToTheEnd) {
    bus.AddListener("E", {&a, &Listener::First});
    bus.AddListener("E", {&a, &Listener::First});
    EXPECT_EQ(Raise(), Journal({"a.First"}));

    bus.AddListener("E", {&b, &Listener::First});
    // The handler is already held: adding it again takes it from the front and puts it behind
    // b.First.
    bus.AddListener("E", {&a, &Listener::First});
    EXPECT_EQ(Raise(), Journal({"b.First", "a.First"}));
}

TEST_F(EventBusTest, IdentityIsTheObjectAndTheMethod) {
    bus.AddListener("E", {&a, &Listener::First});
    bus.AddListener("E", {&a, &Listener::Second});
    bus.AddListener("E", {&b, &Listener::First});
    EXPECT_EQ(Raise(), Journal({"a.First", "a.Second", "b.First"}));

    // A freshly made handler for the same object and method removes the subscribed one.
    bus.RemoveListener("E", {&a, &Listener::First});
    EXPECT_EQ(Raise(), Journal({"a.Second", "b.First"}));
}

TEST_F(EventBusTest, RemovingTheLastHandlerDeletesTheEntry) {
    bus.AddListener("E", {&a, &Listener::First});
    bus.RemoveListener("E", {&b, &Listener::First});  // never subscribed: nothing happens
    // An identifier without an entry is accepted as well.
    bus.RemoveListener("other", {&a, &Listener::First});
    EXPECT_TRUE(bus.HasEntry("E"));

    bus.RemoveListener("E", {&a, &Listener::First});
    EXPECT_FALSE(bus.HasEntry("E"));
    EXPECT_EQ(Raise(), Journal({}));
}

TEST_F(EventBusTest, TheHandlerListIsFixedWhenTheRaiseBegins) {
    a.dispatcher = &bus;
    a.other = &b;
    bus.AddListener("E", {&a, &Listener::UnsubscribeOther});
    bus.AddListener("E", {&b, &Listener::First});
    // b.First is unsubscribed and b.Second subscribed during the raise: neither change counts yet.
    EXPECT_EQ(Raise(), Journal({"a.UnsubscribeOther", "b.First"}));
    // The second raise uses the changed list. Its handler repeats the swap, which leaves b.Second
    // subscribed once.
    EXPECT_EQ(Raise(), Journal({"a.UnsubscribeOther", "b.Second"}));
}

TEST_F(EventBusTest, AFailingHandlerEndsTheRaiseAndTheErrorReachesTheRaiser) {
    bus.AddListener("E", {&a, &Listener::Fail});
    bus.AddListener("E", {&b, &Listener::First});
    // Raised directly, because the exception would keep Raise from returning the journal.
    EXPECT_THROW(bus.RaiseEvent("E", nullptr, nullptr), std::runtime_error);
    // The exception is not caught between handlers, so b.First does not run.
    EXPECT_EQ(journal, Journal({"a.Fail"}));

    // The subscriptions are unchanged.
    journal.clear();
    // The failing handler was not removed, so it stops the second raise at the same place.
    EXPECT_THROW(bus.RaiseEvent("E", nullptr, nullptr), std::runtime_error);
    EXPECT_EQ(journal, Journal({"a.Fail"}));
}

TEST_F(EventBusTest, AfterDisposeEveryRaiseIsSilent) {
    bus.AddListener("E", {&a, &Listener::First});
    bus.AddListener("F", {&b, &Listener::First});
    bus.Dispose();
    // Dispose drops the entries of both identifiers, "E" and "F".
    EXPECT_EQ(Raise(), Journal({}));
    EXPECT_FALSE(bus.HasEntry("F"));
}

TEST_F(EventBusTest, AHandlerWhoseObjectIsGoneIsSkippedAndDropped) {
    {
        // The inner scope ends the listener's life while its subscription remains. Listener
        // derives from engine::Lifetime, by which the dispatcher can tell that the object is gone.
        Listener gone("gone", journal);
        bus.AddListener("E", {&gone, &Listener::First});
    }
    EXPECT_EQ(Raise(), Journal({}));
    // The dead handler was the only one, so dropping it during the raise removes the entry too.
    EXPECT_FALSE(bus.HasEntry("E"));
}

}  // namespace
}  // namespace zephyl
