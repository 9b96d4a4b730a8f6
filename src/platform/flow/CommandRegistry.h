#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/flow/CommandGrammar.h"
#include "platform/flow/FlowScript.h"
#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class FlowDriver;

// A command as the reference shows it: its grammar, what it does in one line and a line of a
// flow using it. The example must parse under the whole language of a run (a test holds it).
struct CommandDescription {
    CommandGrammar grammar;
    std::string help;
    std::string example;
};

// A run of commands the reference shows under one heading, with what they share.
struct CommandSection {
    std::string title;
    std::string intro;
};

struct RegisteredCommand {
    CommandDescription description;
    bool expectation;     // repeated every frame until it passes
    std::size_t section;  // an index into Sections()
};

// The commands of a run: each layer registers its own with their grammar and help beside their
// handlers (the toolkit's in AddToolkitCommands), and the parser learns the language from what is
// registered here, so a command is declared once and describes itself.
class CommandRegistry {
public:
    using Handler = std::function<Outcome(FlowDriver&, const FlowCommand&)>;

    // The commands registered from now on are shown under this heading.
    void AddSection(std::string title, std::string intro);

    // Runs once; it may step frames itself. Throws std::logic_error when a command of the same
    // name is registered already (two layers may not both claim one), when the help is empty or
    // more than one line, or when the example does not start with the command's name.
    void AddAction(CommandDescription description, Handler handler);
    // A check without side effects: the runner repeats it every frame until it passes or the
    // timeout runs out. Throws as AddAction.
    void AddExpectation(CommandDescription description, Handler handler);
    // A command this run cannot carry out, known with its grammar and help all the same so that a
    // flow parses alike in every run: it fails at once with `reason`, without waiting. Throws as
    // AddAction.
    void AddUnavailable(CommandDescription description, bool expectation, std::string reason);

    // The grammar of the command of that name, or null when nothing registered it.
    const CommandGrammar* Find(std::string_view name) const;
    // In the order they were registered.
    const std::vector<RegisteredCommand>& Commands() const { return commands_; }
    // The first is the untitled one of commands registered before any section.
    const std::vector<CommandSection>& Sections() const { return sections_; }

    Outcome Run(FlowDriver& driver, const FlowCommand& command) const;

private:
    void Add(CommandDescription description, Handler handler, bool expectation, bool waits);

    std::vector<CommandSection> sections_{CommandSection{}};
    std::vector<RegisteredCommand> commands_;
    struct Carried {
        Handler handler;
        bool waits;
    };
    std::vector<Carried> carried_;  // beside commands_
    std::map<std::string, std::size_t, std::less<>> byName_;
};

}  // namespace zephyl::flow
