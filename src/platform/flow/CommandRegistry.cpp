/*
 * Keeps the commands of a run and carries them out by name. Registration funnels through Add,
 * which checks a description and then appends to commands_ and carried_ in step, so the one index
 * in byName_ serves both. Find gives out a grammar; Run looks up the handler and calls it directly
 * or inside the driver's WaitFor. Find's pointer leads into the vector commands_, so a later
 * registration can leave it dangling.
 */
#include "platform/flow/CommandRegistry.h"

#include <exception>
#include <stdexcept>

#include "platform/flow/FlowDriver.h"

namespace zephyl::flow {

void CommandRegistry::AddSection(std::string title, std::string intro) {
    sections_.push_back({std::move(title), std::move(intro)});
}

void CommandRegistry::AddAction(CommandDescription description, Handler handler) {
    Add(std::move(description), std::move(handler), false, false);
}

void CommandRegistry::AddExpectation(CommandDescription description, Handler handler) {
    Add(std::move(description), std::move(handler), true, true);
}

void CommandRegistry::AddUnavailable(CommandDescription description, bool expectation,
                                     std::string reason) {
    // An unavailable expectation keeps its flag in the description but gets no wait, since its
    // handler gives the same failure however often it runs.
    Add(
        std::move(description),
        [reason = std::move(reason)](FlowDriver&, const FlowCommand&) {
            return Outcome::Fail(reason);
        },
        expectation, false);
}

void CommandRegistry::Add(CommandDescription description, Handler handler, bool expectation,
                          bool waits) {
    const std::string& name = description.grammar.Name();
    auto refuse = [&](const std::string& problem) {
        throw std::logic_error("flow command \"" + name + "\" " + problem);
    };
    // The checks come before the first change, so a refused command leaves the registry as it was.
    if (byName_.contains(name)) refuse("is registered twice");
    if (description.help.empty() || description.help.find('\n') != std::string::npos)
        refuse("needs a help of one line");
    // For a command "tap", the examples "tap A/b" and a bare "tap" are accepted; "taps A" is
    // refused.
    if (!description.example.starts_with(name) ||
        (description.example.size() > name.size() && description.example[name.size()] != ' '))
        refuse("has an example of another command: " + description.example);
    // `name` refers into `description`, so the index entry must be made before the next line moves
    // the description away.
    byName_.emplace(name, commands_.size());
    commands_.push_back({std::move(description), expectation, sections_.size() - 1});
    carried_.push_back({std::move(handler), waits});
}

const CommandGrammar* CommandRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &commands_[it->second].description.grammar;
}

Outcome CommandRegistry::Run(FlowDriver& driver, const FlowCommand& command) const {
    auto it = byName_.find(command.name);
    // Only a script parsed against other commands can get here.
    if (it == byName_.end()) return Outcome::Fail("no command " + command.name + " in this run");
    const Carried& carried = carried_[it->second];
    try {
        if (!carried.waits) return carried.handler(driver, command);
        return driver.WaitFor([&] { return carried.handler(driver, command); });
    } catch (const std::exception& e) {
        return Outcome::Fail(e.what());
    }
}

}  // namespace zephyl::flow
