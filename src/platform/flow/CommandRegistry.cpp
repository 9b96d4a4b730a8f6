/*
 * Keeps each command's grammar and handler together under the name taken from the grammar, so
 * lookup and running use the same entry. Both public adders go through Add and differ only in the
 * flag that makes Run either call the handler once or let the driver's WaitFor repeat it.
 * Exceptions derived from std::exception become failed outcomes.
 */
#include "platform/flow/CommandRegistry.h"

#include <exception>
#include <stdexcept>

#include "platform/flow/FlowDriver.h"

namespace zephyl::flow {

void CommandRegistry::AddAction(CommandGrammar grammar, Handler handler) {
    Add(std::move(grammar), std::move(handler), false);
}

void CommandRegistry::AddExpectation(CommandGrammar grammar, Handler handler) {
    Add(std::move(grammar), std::move(handler), true);
}

void CommandRegistry::Add(CommandGrammar grammar, Handler handler, bool waits) {
    // Copied out first, since the grammar holding it is moved into the entry below.
    std::string name = grammar.Name();
    if (entries_.contains(name))
        throw std::logic_error("flow command \"" + name + "\" is registered twice");
    entries_.emplace(std::move(name), Entry{std::move(grammar), std::move(handler), waits});
}

// std::map keeps its nodes in place, so the pointer survives later registrations.
const CommandGrammar* CommandRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.grammar;
}

Outcome CommandRegistry::Run(FlowDriver& driver, const FlowCommand& command) const {
    auto it = entries_.find(command.name);
    // Only a script parsed against other commands can get here.
    if (it == entries_.end()) return Outcome::Fail("no command " + command.name + " in this run");
    const Entry& entry = it->second;
    try {
        if (!entry.waits) return entry.handler(driver, command);
        return driver.WaitFor([&] { return entry.handler(driver, command); });
    } catch (const std::exception& e) {
        return Outcome::Fail(e.what());
    }
}

}  // namespace zephyl::flow
