/*
 * Records raises of the app's events and lets a flow claim them one by one. The constructor makes
 * one Listener per known event identifier, Watch subscribes them to the current bus, and every
 * raise they hear is appended to one shared list in the order it came. Expect searches that list
 * and claims entries by their index, so entries must keep their positions.
 */
#include "app/EventCommands.h"

#include <stdexcept>

#include "app/AppContext.h"
#include "app/TextPattern.h"
#include "core/EventIds.h"
#include "core/EventRecordText.h"
#include "core/GameEventManager.h"
#include "platform/flow/FlowScript.h"

namespace zephyl::app {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

// Records the raises of one event identifier.
class EventCommands::Listener final : public engine::Lifetime {
public:
    Listener(std::string_view eventId, std::vector<Raised>& raised)
        : eventId_(eventId), raised_(raised) {}

    void Subscribe(GameEventManager& bus) {
        bus.AddEventListener(eventId_, {this, &Listener::OnEvent});
    }
    void OnEvent(EventSender /*sender*/, const EventArgs* args) {
        // The record is turned into text during the raise, so the list does not depend on args
        // living on afterwards.
        raised_.push_back({eventId_, EventRecordText(args)});
    }

private:
    std::string eventId_;
    // Shared by all listeners and owned by EventCommands, which therefore cannot be copied.
    std::vector<Raised>& raised_;
};

EventCommands::EventCommands() {
    for (std::string_view eventId : kAllEventIds)
        listeners_.push_back(std::make_unique<Listener>(eventId, raised_));
}

EventCommands::~EventCommands() = default;

void EventCommands::Watch() {
    GameEventManager* bus = GameEventManager::instance.Get();
    if (!bus) return;  // the start-up view failed before the managers; no event can come
    // The same listeners subscribe again for a later process state, and the list is not cleared,
    // so earlier raises and claims still count.
    for (const auto& listener : listeners_) listener->Subscribe(*bus);
}

Outcome EventCommands::Expect(flow::FlowDriver& /*driver*/, const flow::FlowCommand& command) {
    const std::string& eventId = command.args[0];
    bool known = false;
    for (std::string_view id : kAllEventIds) known = known || id == eventId;
    // A misspelt name gets its own message; otherwise it would look like an event that was merely
    // not raised.
    if (!known) return Outcome::Fail("the app has no event " + eventId);
    const bool withText = command.args.size() > 1;
    // Only an entry not yet claimed can satisfy the expectation: after one raise, a first
    // expect-event passes and a second identical one fails. Without TEXT the name alone decides.
    if (claimed_.Claim(raised_.size(), [&](std::size_t i) {
            return raised_[i].eventId == eventId &&
                   (!withText || MatchesPattern(raised_[i].text, command.args[1]));
        }))
        return Outcome::Pass();
    // The failure lists the names of unclaimed raises and leaves out their texts, which may hold
    // credentials.
    return Outcome::Fail(claimed_.DescribeUnclaimed(
        raised_.size(), "events", [&](std::size_t i) { return raised_[i].eventId; }));
}

AppCommandSection EventCommandSection() {
    return {{"The bus",
             "The app's event bus, watched from the start of each process state, before any "
             "component subscribes, so a raise nobody listens to is seen too. Each expectation "
             "claims one raise; reports name events only, never their texts."},
            {
                Expectation({{"expect-event EVENT [TEXT]"},
                             "the app raised EVENT on its bus, with a record carrying TEXT (a host "
                             "answer, a closed screen's name, an exchange's address; * stands for "
                             "any run of characters)",
                             "expect-event UIEVENT_CLOSE_UI Characteristicpanel"},
                            [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                                return a.events.Expect(d, c);
                            }),
            }};
}

}  // namespace zephyl::app
