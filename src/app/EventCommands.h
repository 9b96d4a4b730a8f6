#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppCommand.h"
#include "app/ClaimLedger.h"
#include "platform/flow/Outcome.h"

namespace zephyl::flow {
struct FlowCommand;
class FlowDriver;
}  // namespace zephyl::flow

namespace zephyl::app {

// The flow watching the app's event bus: expect-event (EventCommandSection registers it), each
// expectation claiming one raise. Every event of the app is recorded from the moment the process
// state starts, before any component subscribes, so a raise nobody listens to is seen too.
// Reports name events only, never the texts: host answers carry credentials and personal data.
class EventCommands {
public:
    EventCommands();
    ~EventCommands();
    // The listeners point into the record: it stays where it is.
    EventCommands(const EventCommands&) = delete;
    EventCommands& operator=(const EventCommands&) = delete;

    // Subscribes to the bus of a process state that has just started.
    void Watch();
    flow::Outcome Expect(flow::FlowDriver& driver, const flow::FlowCommand& command);

private:
    class Listener;
    struct Raised {
        std::string eventId;
        std::string text;
    };

    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<Raised> raised_;
    ClaimLedger claimed_;
};

AppCommandSection EventCommandSection();

}  // namespace zephyl::app
