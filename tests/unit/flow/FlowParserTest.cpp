/*
 * Checks the way from flow text to commands: how a line is split into words, which line number and
 * text each command keeps, and what is said about a line that cannot be parsed. Splitting is
 * tested alone through SplitArguments, the rest through ParseToolkitFlow, which knows the
 * toolkit's commands only. The last test parses a shared text of toolkit commands and compares the
 * number of commands with the count kept beside it.
 */
#include <gtest/gtest.h>

#include "EveryToolkitCommand.h"
#include "platform/flow/ArgumentSplitter.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/ToolkitCommands.h"

namespace zephyl::flow {
namespace {

using Words = std::vector<std::string>;

// The toolkit's commands, as a run without the app has them (the app's are tested with the app).
FlowScript ParseToolkitFlow(std::string_view text) {
    // Built once, on the first call, and shared by the later ones; being const, it cannot be
    // changed by one test for another.
    static const CommandRegistry commands = [] {
        CommandRegistry toolkit;
        AddToolkitCommands(toolkit);
        return toolkit;
    }();
    return ParseFlow(text, commands);
}

TEST(FlowParserTest, SplitsLikeAShell) {
    struct Case {
        const char* line;
        Words words;
    };
    // Neighbouring quoted pieces join into one word, so 'it''s' gives its and not a quote mark. A
    // backslash escapes inside double quotes and outside quotes, but is kept as it is inside
    // single quotes. A # starts a comment only where a word would begin, so a#b stays whole.
    const Case cases[] = {
        {"tap  Screen/btn", {"tap", "Screen/btn"}},
        {"type A/b \"hello world\"", {"type", "A/b", "hello world"}},
        {"type A/b 'it''s'", {"type", "A/b", "its"}},
        {R"(expect-text A "say \"hi\" \\o/")", {"expect-text", "A", R"(say "hi" \o/)"}},
        {R"(expect-text A 'no \escapes "here"')", {"expect-text", "A", R"(no \escapes "here")"}},
        {R"(type A one\ word)", {"type", "A", "one word"}},
        {"expect-text A \"\"", {"expect-text", "A", ""}},
        {"tap A # a comment", {"tap", "A"}},
        {"type A a#b", {"type", "A", "a#b"}},
        {"type A \"#not a comment\"", {"type", "A", "#not a comment"}},
        {"type A 你好", {"type", "A", "你好"}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.line), c.words) << c.line;
    // Each line ends while something is still open: a double quote, a single quote, or a backslash
    // with nothing after it.
    for (const char* bad : {"type A \"open", "type A 'open", "type A trailing\\"})
        EXPECT_THROW(SplitArguments(bad), std::invalid_argument) << bad;
}

TEST(FlowParserTest, KeepsLineNumbersAndSkipsCommentsAndBlanks) {
    const FlowScript script =
        ParseToolkitFlow("# a flow\n\nshow V\r\n  tap V/btn   # go\nwait 0.5");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].name, "tap");
    EXPECT_EQ(script.commands[1].args, Words{"V/btn"});
    // The kept text loses its indentation and the carriage return but keeps the comment, while
    // args holds the path alone.
    EXPECT_EQ(script.commands[1].text, "tap V/btn   # go");
    EXPECT_EQ(script.commands[2].args, Words{"0.5"});
}

TEST(FlowParserTest, NamesTheFirstLineThatCannotBeParsed) {
    struct Case {
        const char* flow;
        int line;
        const char* problem;
    };
    // Numbers of seconds are plain decimals: a sign or an exponent is refused, so 1e3 does not
    // pass as 1000.
    const Case cases[] = {
        {"show V\nfrobnicate V", 2, "unknown command \"frobnicate\""},
        {"tap", 1, "wrong number of arguments: usage is \"tap PATH\""},
        {"\n\ndrag A 1 2 3 4", 3,
         "wrong number of arguments: usage is \"drag PATH DX DY [STEPS]\""},
        {"wait soon", 1, "'soon' is not a number of seconds"},
        {"wait -1", 1, "'-1' is not a number of seconds"},
        {"timeout 1e3", 1, "'1e3' is not a number of seconds"},
        {"drag A left 2", 1, "'left' is not a number"},
        {"drag A 1 2 0", 1, "'0' is not a count of 1 or more"},
        {"expect-tint A C8C8C", 1, "'C8C8C' is not a colour RRGGBB or RRGGBBAA"},
        {"expect-tint A C8C8CG", 1, "'C8C8CG' is not a colour RRGGBB or RRGGBBAA"},
        // '#' starts a comment, so an unquoted colour in the web's spelling is no argument at all.
        {"expect-tint A #C8C8C8", 1,
         "wrong number of arguments: usage is \"expect-tint PATH COLOR\""},
        {"tap A//b", 1, "bad path: an empty segment in 'A//b'"},
        {"tap A/list[x]", 1, "bad path: a list item is NAME[N]: 'list[x]'"},
        {"tap A[0]", 1, "bad path: the first segment names a screen, not a list item: 'A[0]'"},
        {"type A \"x", 1, "unterminated \" quote"},
    };
    for (const Case& c : cases) {
        try {
            ParseToolkitFlow(c.flow);
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << c.flow << ": parsed";
        } catch (const FlowParseError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.flow;
            EXPECT_EQ(e.Problem(), c.problem) << c.flow;
        }
    }
}

TEST(FlowParserTest, AcceptsEveryCommandOfTheToolkit) {
    EXPECT_EQ(ParseToolkitFlow(testing_support::kEveryToolkitCommand).commands.size(),
              static_cast<std::size_t>(testing_support::kToolkitCommandLines));
}

}  // namespace
}  // namespace zephyl::flow
