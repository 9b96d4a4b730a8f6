/*
 * Maps command names to handlers and runs them, turning exceptions derived from std::exception
 * into failed outcomes. Run calls an action directly but passes an expectation to the driver's
 * WaitFor as a probe. Adding a name again replaces its earlier handler.
 */
#include "platform/flow/CommandHandlers.h"

#include <exception>

#include "platform/flow/FlowDriver.h"

namespace zephyl::flow {

void CommandHandlers::AddAction(std::string name, Handler handler) {
    handlers_[std::move(name)] = {std::move(handler), false};
}

void CommandHandlers::AddExpectation(std::string name, Handler handler) {
    handlers_[std::move(name)] = {std::move(handler), true};
}

Outcome CommandHandlers::Run(FlowDriver& driver, const FlowCommand& command) const {
    auto it = handlers_.find(command.name);
    if (it == handlers_.end())
        return Outcome::Fail("not available yet: nothing in this build carries out " +
                             command.name);
    const Entry& entry = it->second;
    try {
        if (!entry.waits) return entry.handler(driver, command);
        // A throw from the handler leaves WaitFor at once, so it fails the command without further
        // retries.
        return driver.WaitFor([&] { return entry.handler(driver, command); });
    } catch (const std::exception& e) {
        return Outcome::Fail(e.what());
    }
}

}  // namespace zephyl::flow
