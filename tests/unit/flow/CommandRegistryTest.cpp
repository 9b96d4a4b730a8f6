/*
 * Checks that one usage line, such as "press PATH [TIMES]", gives a command both its name and the
 * arguments the parser accepts. The first test registers commands and passes lines through
 * ParseFlow, the second builds grammars directly from faulty usage lines, and the third registers
 * a name that is already taken. Mistakes in a flow come back as FlowParseError, while mistakes in
 * a registration are thrown as std::logic_error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/ToolkitCommands.h"

namespace zephyl::flow {
namespace {

// A stand-by handler to fill the parameter: these tests parse and register commands but do not run
// them.
Outcome Passes(FlowDriver&, const FlowCommand&) { return Outcome::Pass(); }

// What the parser makes of a line under the grammar its usage gives: "" when it parses.
std::string Problem(const CommandRegistry& commands, const char* line) {
    try {
        ParseFlow(line, commands);
        return "";
    } catch (const FlowParseError& e) {
        return e.Problem();
    }
}

TEST(CommandRegistryTest, TheUsageLineGivesTheNameAndTheArgumentsTheParserTakes) {
    CommandRegistry commands;
    commands.AddAction({"pause"}, Passes);
    commands.AddExpectation({"expect-ready SCREEN [LAYER]"}, Passes);
    // The kinds match the arguments by position: PATH must parse as an element path and TIMES as a
    // count. Leaving out the optional TIMES is still allowed.
    commands.AddAction({"press PATH [TIMES]", {ArgKind::Path, ArgKind::Count}}, Passes);
    struct Case {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        {"pause", ""},
        {"pause now", "wrong number of arguments: usage is \"pause\""},
        {"expect-ready", "wrong number of arguments: usage is \"expect-ready SCREEN [LAYER]\""},
        {"expect-ready Vippanel", ""},
        {"expect-ready Vippanel UI_MIDLE", ""},
        {"expect-ready Vippanel UI_MIDLE x",
         "wrong number of arguments: usage is \"expect-ready SCREEN [LAYER]\""},
        {"expect-ready 'any text [0]'", ""},  // an argument without a kind is any text
        {"press A/b 2", ""},
        {"press A//b", "bad path: an empty segment in 'A//b'"},
        {"press A/b 0", "'0' is not a count of 1 or more"},
        {"tap A/b", "unknown command \"tap\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Problem(commands, c.line), c.problem) << c.line;
}

TEST(CommandRegistryTest, RefusesAUsageLineItCannotRead) {
    struct Case {
        const char* usage;
        std::vector<ArgKind> kinds;
        const char* message;
    };
    // A required argument after an optional one is refused because a single word could then belong
    // to either.
    const Case cases[] = {
        {"  ", {}, "flow command usage \"  \": no command name"},
        {"drag [DX] DY",
         {},
         "flow command usage \"drag [DX] DY\": the required DY follows an "
         "optional argument"},
        {"expect-ready [LAYER",
         {},
         "flow command usage \"expect-ready [LAYER\": an unclosed [ in "
         "[LAYER"},
        {"tap PATH",
         {ArgKind::Path, ArgKind::Count},
         "flow command usage \"tap PATH\": more kinds than arguments"},
    };
    for (const Case& c : cases) {
        try {
            CommandGrammar grammar(c.usage, c.kinds);
            // Reports the case and carries on, so one usage line that is wrongly accepted does not
            // hide the others.
            ADD_FAILURE() << c.usage << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandRegistryTest, ACommandNameIsRegisteredByOneLayerOnly) {
    // Each refused attempt must leave the registry as it was, because the second usage and the
    // final lookup use the same one.
    CommandRegistry commands;
    AddToolkitCommands(commands);
    // Another layer claiming a toolkit command, even with another grammar, is a mistake of ours.
    for (const char* usage : {"tap PATH", "tap PATH TIMES"}) {
        try {
            commands.AddAction({usage}, Passes);
            ADD_FAILURE() << usage << ": registered";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "flow command \"tap\" is registered twice");
        }
    }
    // The first registration stands.
    EXPECT_EQ(commands.Find("tap")->Usage(), "tap PATH");
}

}  // namespace
}  // namespace zephyl::flow
