/*
 * Runs a flow and reports it line by line, ending in an exit status. RunFlowText parses the whole
 * text first, so a bad last line means that no command has run; RunFlow then takes the commands in
 * order and stops at the first failure.
 */
#include "platform/flow/FlowRunner.h"

#include <ostream>

#include "platform/flow/CommandRegistry.h"

namespace zephyl::flow {

namespace {
void Summary(std::ostream& out, int passed, int failed) {
    out << passed << " passed, " << failed << " failed\n";
}
}  // namespace

int RunFlow(const FlowScript& script, FlowDriver& driver, const CommandRegistry& commands,
            std::ostream& out) {
    int passed = 0;
    for (const FlowCommand& command : script.commands) {
        const Outcome outcome = commands.Run(driver, command);
        if (!outcome.passed) {
            out << "FAIL line " << command.line << ": " << command.text << " -> " << outcome.found
                << "\n";
            // The failed count is at most 1, and the commands after the failure are in neither
            // count.
            Summary(out, passed, 1);
            return kFlowFailed;
        }
        // `found` is empty after a plain pass. Text to show is written as it is, with no newline
        // added.
        out << "ok   line " << command.line << ": " << command.text << "\n" << outcome.found;
        out.flush();
        ++passed;
    }
    Summary(out, passed, 0);
    return kFlowPassed;
}

int RunFlowText(std::string_view text, FlowDriver& driver, const CommandRegistry& commands,
                std::ostream& out, const PreludeSource& preludes) {
    FlowScript script;
    try {
        script = ParseFlow(text, commands, preludes);
    } catch (const FlowParseError& e) {
        out << "ERROR line " << e.Line() << ": " << e.Problem() << "\n";
        Summary(out, 0, 0);
        return kFlowUnusable;
    }
    return RunFlow(script, driver, commands, out);
}

}  // namespace zephyl::flow
