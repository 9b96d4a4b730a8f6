/*
 * Pins down how flow text becomes commands, from splitting one line into words up to expanding
 * preludes, and the exact wording and line number of each refusal. Accepted text is checked
 * through the FlowScript it yields; refused text goes through Refusal, which turns the
 * FlowParseError into a line and problem that compare with EXPECT_EQ. Preludes come from an
 * in-memory table that also records which names were asked for, so the tests touch no files. The
 * messages are matched in full, so rewording one in the parser means changing its case here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/flow/ArgumentSplitter.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"
#include "platform/flow/ToolkitCommands.h"

namespace zephyl::flow {
namespace {

using Words = std::vector<std::string>;

// The toolkit's commands, as a run without the app has them (the app's are tested with the app).
FlowScript ParseToolkitFlow(std::string_view text) {
    // Built on the first call and shared by the later ones; it is const, so no test can add a
    // command that another would see.
    static const CommandRegistry commands = [] {
        CommandRegistry toolkit;
        AddToolkitCommands(toolkit);
        return toolkit;
    }();
    return ParseFlow(text, commands);
}

using Refused = std::pair<int, std::string>;

// The line and the problem of the FlowParseError a parse throws; {0, ""} when it parses.
Refused Refusal(const std::function<void()>& parse) {
    // Another exception type is not caught here: it escapes into the test and fails it, so the
    // parser has to wrap its helpers' errors in FlowParseError.
    try {
        parse();
        return {0, ""};
    } catch (const FlowParseError& e) {
        return {e.Line(), e.Problem()};
    }
}

// Quotes join text to the word around them, so 'it''s' becomes its. Inside double quotes a
// backslash escapes a quote or a backslash, but \o keeps its backslash; inside single quotes
// backslashes are plain text. A # opens a comment at the start of a word, not in the middle of one
// as in a#b, and an empty pair of quotes still makes a word.
TEST(FlowParserTest, SplitsLikeAShell) {
    struct Case {
        const char* line;
        Words words;
    };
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
    // An unclosed quote or a backslash with nothing after it is an error, not a word cut short.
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
    // The text kept for reports loses its indentation but keeps the trailing comment, while args
    // has neither.
    EXPECT_EQ(script.commands[1].text, "tap V/btn   # go");
    EXPECT_EQ(script.commands[2].args, Words{"0.5"});
}

TEST(FlowParserTest, NamesTheFirstLineThatCannotBeParsed) {
    struct Case {
        const char* flow;
        int line;
        const char* problem;
    };
    // Argument checks happen while parsing, with no screen present: counts, numbers, colours and
    // the form of a path. Seconds take neither a minus sign nor an exponent, whereas a drag's
    // distances may be negative.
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
    // The problem is compared without a line prefix, since the line travels separately in the
    // pair.
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal([&] { ParseToolkitFlow(c.flow); }), Refused(c.line, c.problem)) << c.flow;
    }
}

// The forms of arguments beyond each command's own example (those are parsed in
// CommandRegistryTest).
TEST(FlowParserTest, AcceptsTheFormsArgumentsTake) {
    for (const char* line : {"drag V/a -10 20.5", "drag V/a 0 1 3", "message Main Greet hello",
                             "expect-hidden V/list[3]", "expect-text V/a \"\"",
                             "expect-tint V/a \"#C8C8C880\"", "type V/a \"x y\"", "wait 0"})
        EXPECT_EQ(ParseToolkitFlow(line).commands.size(), 1u) << line;
}

// Preludes by name, from a table in memory.
struct Preludes {
    std::map<std::string, std::string> texts;
    std::vector<std::string> asked;

    PreludeSource Source() {
        // The returned function holds a pointer to this table, so the table must outlive the parse
        // that uses it.
        return [this](const std::string& name) {
            // Recorded before the lookup, so names that turn out to be missing are in the list
            // too.
            asked.push_back(name);
            auto it = texts.find(name);
            if (it == texts.end()) throw std::invalid_argument("no prelude " + name);
            return it->second;
        };
    }
};

FlowScript ParseWithPreludes(std::string_view text, Preludes& preludes) {
    CommandRegistry commands;
    AddToolkitCommands(commands);
    return ParseFlow(text, commands, preludes.Source());
}

TEST(FlowParserTest, APreludeStandsForItsCommandsAtItsLine) {
    Preludes preludes;
    preludes.texts["home"] = "# the way home\nprelude agree\ntap Vippanel/btn_esc\n";
    preludes.texts["agree"] = "\ntap Privacypanel/btn_agree\n";
    const FlowScript script =
        ParseWithPreludes("wait 1\n\nprelude home\nexpect-visible Mainpanel/boy", preludes);
    std::vector<std::string> lines;
    for (const FlowCommand& command : script.commands)
        lines.push_back(std::to_string(command.line) + ": " + command.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "1: wait 1",
                         "3: tap Privacypanel/btn_agree (prelude agree, line 2)",
                         "3: tap Vippanel/btn_esc (prelude home, line 3)",
                         "4: expect-visible Mainpanel/boy",
                     }));
    EXPECT_EQ(script.commands[1].name, "tap");
    EXPECT_EQ(script.commands[1].args, (Words{"Privacypanel/btn_agree"}));
}

// The line reported is the flow's own, and each level of nesting adds its "prelude NAME, line N:"
// in front of the problem. For loop, the chain runs loop, again, loop, and the second loop is
// refused, so the message has two such prefixes and then the cycle.
TEST(FlowParserTest, APreludeThatCannotBeUsedFailsAtTheLineThatNamesIt) {
    struct Case {
        const char* flow;
        int line;
        const char* problem;
    };
    const Case cases[] = {
        {"wait 0\nprelude missing", 2, "no prelude missing"},
        {"prelude ../secret", 1,
         "a prelude's name is letters, digits, '-' and '_', not '../secret'"},
        {"prelude \"\"", 1, "a prelude's name is letters, digits, '-' and '_', not ''"},
        {"prelude", 1, "wrong number of arguments: usage is \"prelude NAME\""},
        {"prelude broken", 1, "prelude broken, line 2: unknown command \"frobnicate\""},
        {"prelude loop", 1,
         "prelude loop, line 1: prelude again, line 1: the prelude loop includes "
         "itself (loop > again > loop)"},
        {"prelude self", 1, "prelude self, line 1: the prelude self includes itself (self > self)"},
    };
    // One table serves the whole set of cases, so the list of asked names covers them together.
    Preludes preludes;
    preludes.texts["broken"] = "wait 0\nfrobnicate";
    preludes.texts["loop"] = "prelude again";
    preludes.texts["again"] = "prelude loop";
    preludes.texts["self"] = "prelude self";
    for (const Case& c : cases) {
        EXPECT_EQ(Refusal([&] { ParseWithPreludes(c.flow, preludes); }), Refused(c.line, c.problem))
            << c.flow;
    }
    // A bad name is refused before anything is asked for it.
    EXPECT_EQ(std::count(preludes.asked.begin(), preludes.asked.end(), "../secret"), 0);
}

// Parsing without a PreludeSource still recognises the prelude command, so the message speaks of
// preludes and not of an unknown command.
TEST(FlowParserTest, ARunWithoutPreludesSaysSo) {
    EXPECT_EQ(Refusal([] { ParseToolkitFlow("prelude home"); }),
              Refused(1, "this run has no preludes"));
}

}  // namespace
}  // namespace zephyl::flow
