/*
 * Registers flow commands and checks how their usage lines, help and examples are read, without
 * running a flow. A usage line such as "press PATH [TIMES]" yields the command's name and its
 * argument grammar, which the parser then applies to each line of a flow. The registry refuses bad
 * registrations with a logic_error, since they are programming mistakes, while bad flow text gives
 * a FlowParseError. The last test holds the toolkit's own commands to the same rules.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/ToolkitCommands.h"

namespace zephyl::flow {
namespace {

// Serves as the handler for every registration here; since nothing is run, it only has to fit the
// signature.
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
    commands.AddAction({{"pause"}, "pauses", "pause"}, Passes);
    commands.AddExpectation({{"expect-ready SCREEN [LAYER]"}, "it is ready", "expect-ready A"},
                            Passes);
    // Kinds match the arguments by position: PATH must parse as a path and TIMES, when given, as a
    // count of at least 1. The brackets make TIMES optional, so one or two arguments are accepted.
    commands.AddAction(
        {{"press PATH [TIMES]", {ArgKind::Path, ArgKind::Count}}, "presses", "press A/b 2"},
        Passes);
    struct Case {
        const char* line;
        const char* problem;
    };
    // The number of arguments follows from the brackets: "expect-ready" takes one or two, so none
    // and three are both refused. "tap" is unknown because this registry holds only the three
    // commands above.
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
    // Arguments are matched by position, so a required one after an optional one would be
    // ambiguous. There may be fewer kinds than arguments, but not more.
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
            // Unlike FAIL, this does not return, so the remaining cases still run.
            ADD_FAILURE() << c.usage << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(CommandRegistryTest, ACommandNameIsRegisteredByOneLayerOnly) {
    CommandRegistry commands;
    AddToolkitCommands(commands);
    // Another layer claiming a toolkit command, even with another grammar, is a mistake of ours.
    for (const char* usage : {"tap PATH", "tap PATH TIMES"}) {
        try {
            commands.AddAction({{usage}, "taps", "tap A"}, Passes);
            ADD_FAILURE() << usage << ": registered";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "flow command \"tap\" is registered twice");
        }
    }
    // The first registration stands.
    EXPECT_EQ(commands.Find("tap")->Usage(), "tap PATH");
}

TEST(CommandRegistryTest, RefusesACommandThatCannotDescribeItself) {
    struct Case {
        const char* help;
        const char* example;
        const char* message;
    };
    // Help must be a single line that is not empty, and the example must start with the command's
    // own name. "pauses" is refused although it begins with "pause", so the whole word is
    // compared.
    const Case cases[] = {
        {"", "pause", "flow command \"pause\" needs a help of one line"},
        {"pauses\nthe app", "pause", "flow command \"pause\" needs a help of one line"},
        {"pauses", "resume", "flow command \"pause\" has an example of another command: resume"},
        {"pauses", "pauses", "flow command \"pause\" has an example of another command: pauses"},
    };
    for (const Case& c : cases) {
        CommandRegistry commands;
        try {
            commands.AddAction({{"pause"}, c.help, c.example}, Passes);
            ADD_FAILURE() << c.help << " / " << c.example << ": registered";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused command must leave no trace, or a later registration under the same name would
        // be reported as a duplicate.
        EXPECT_EQ(commands.Find("pause"), nullptr);
    }
}

TEST(CommandRegistryTest, ListsTheCommandsInTheirSectionsInTheOrderTheyCame) {
    CommandRegistry commands;
    // Added before any AddSection call, this lands in section 0, which exists from the start;
    // "Later" is therefore section 1 and the total is 2.
    commands.AddAction({{"first"}, "comes first", "first"}, Passes);
    commands.AddSection("Later", "what they share");
    commands.AddExpectation({{"b-ready"}, "b is ready", "b-ready"}, Passes);
    commands.AddAction({{"a-go"}, "a goes", "a-go"}, Passes);
    ASSERT_EQ(commands.Sections().size(), 2u);
    EXPECT_EQ(commands.Sections()[1].title, "Later");
    std::vector<std::string> listed;
    for (const RegisteredCommand& command : commands.Commands())
        listed.push_back(command.description.grammar.Name() + " " +
                         std::to_string(command.section) + (command.expectation ? " waits" : ""));
    // "b-ready" stays ahead of "a-go", so the list keeps the order of registration and is not
    // sorted by name.
    EXPECT_EQ(listed, (std::vector<std::string>{"first 0", "b-ready 1 waits", "a-go 1"}));
}

// Every toolkit command shows how it is used with an example that parses under its own grammar.
TEST(CommandRegistryTest, EveryToolkitExampleParsesAsItsCommand) {
    CommandRegistry commands;
    AddToolkitCommands(commands);
    // Without this an empty registry would pass, as the loop would check nothing.
    ASSERT_FALSE(commands.Commands().empty());
    for (const RegisteredCommand& command : commands.Commands()) {
        const std::string& example = command.description.example;
        EXPECT_EQ(Problem(commands, example.c_str()), "") << example;
        // Parsing alone is not enough: the example must also come out as the command it
        // illustrates.
        EXPECT_EQ(ParseFlow(example, commands).commands.at(0).name,
                  command.description.grammar.Name());
    }
}

}  // namespace
}  // namespace zephyl::flow
