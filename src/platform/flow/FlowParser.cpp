/*
 * Turns the text of a flow into a flat list of checked commands. ParseFlow hands the text to
 * ParseText, which cuts it into numbered lines; ParseLine splits a line into words, finds its
 * grammar and checks the arguments. A prelude line goes to ExpandPrelude, which fetches the named
 * text and calls ParseText again, so the two recurse into each other. They share one Parse, whose
 * list of open preludes stops cycles. The first problem throws FlowParseError, so the caller gets
 * a complete script or none.
 */
#include "platform/flow/FlowParser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "platform/flow/ArgumentSplitter.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/Numbers.h"

namespace zephyl::flow {

namespace {

// Strips '\r' as well, so a flow with CRLF line ends parses the same. A line of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Empty when the argument fits its kind, else what is wrong.
std::string CheckArgument(ArgKind kind, const std::string& arg) {
    switch (kind) {
        case ArgKind::Text:
            return {};
        case ArgKind::Path:
            try {
                ElementPath::Parse(arg);
                return {};
            } catch (const std::invalid_argument& e) {
                return std::string("bad path: ") + e.what();
            }
        // Zero is accepted here, while a Count below starts at 1.
        case ArgKind::Number: {
            const std::optional<double> value = ParseDecimal(arg);
            return value && *value >= 0 ? std::string{}
                                        : "'" + arg + "' is not a number of seconds";
        }
        case ArgKind::Signed:
            return ParseDecimal(arg) ? std::string{} : "'" + arg + "' is not a number";
        case ArgKind::Count: {
            const std::optional<long> count = ParseCount(arg);
            return count && *count >= 1 ? std::string{}
                                        : "'" + arg + "' is not a count of 1 or more";
        }
        case ArgKind::Color:
            return ParseFlowColor(arg) ? std::string{}
                                       : "'" + arg + "' is not a colour RRGGBB or RRGGBBAA";
    }
    return {};
}

// What one parse reads and the preludes it is inside, outermost first.
struct Parse {
    const CommandRegistry& commands;
    const PreludeSource& preludes;
    std::vector<std::string> open;
};

// A control named by its label is two words, its role and its label (quoted when it has a
// space): they make one path argument.
void JoinLabels(std::vector<std::string>& args, const CommandGrammar& grammar) {
    // Runs before the arguments are counted, so the words `button "Log in"`, if `button` is a
    // role, count as one path. Erasing the label moves later arguments down, and KindOf(i) then
    // matches the position the grammar means. A role in last place has no label to take and stays
    // as it is.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (grammar.KindOf(i) != ArgKind::Path || !ElementPath::IsRole(args[i])) continue;
        args[i] = ElementPath::TextByLabel(args[i], args[i + 1]);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

void CheckArguments(int number, const FlowCommand& command, const CommandGrammar& grammar) {
    if (command.args.size() < grammar.MinArgs() || command.args.size() > grammar.MaxArgs())
        throw FlowParseError(number,
                             "wrong number of arguments: usage is \"" + grammar.Usage() + "\"");
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (std::string problem = CheckArgument(grammar.KindOf(i), command.args[i]);
            !problem.empty())
            throw FlowParseError(number, problem);
    }
}

FlowCommand ParseLine(int number, std::string_view text, const CommandRegistry& commands) {
    std::vector<std::string> words;
    try {
        words = SplitArguments(text);
    } catch (const std::invalid_argument& e) {
        throw FlowParseError(number, e.what());
    }
    FlowCommand command{number, {}, {}, std::string(text)};
    // A line without words keeps an empty name, which ParseText takes as nothing to add.
    if (words.empty()) return command;
    command.name = std::move(words.front());
    command.args.assign(std::make_move_iterator(words.begin() + 1),
                        std::make_move_iterator(words.end()));
    // `prelude` is looked up before the registry because the parser carries it out itself. The
    // pointer stays valid since PreludeCommand returns a static.
    const CommandGrammar* grammar = command.name == PreludeCommand().grammar.Name()
                                        ? &PreludeCommand().grammar
                                        : commands.Find(command.name);
    if (!grammar) throw FlowParseError(number, "unknown command \"" + command.name + "\"");
    JoinLabels(command.args, *grammar);
    CheckArguments(number, command, *grammar);
    return command;
}

bool IsPreludeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
}

void ParseText(std::string_view text, Parse& parse, FlowScript& script);

// The commands of the prelude the line names, all at that line of the flow.
void ExpandPrelude(const FlowCommand& line, Parse& parse, FlowScript& script) {
    const std::string& name = line.args[0];
    // Checked before the source is asked, so a name with a dot or a slash never reaches it.
    if (!IsPreludeName(name))
        throw FlowParseError(
            line.line, "a prelude's name is letters, digits, '-' and '_', not '" + name + "'");
    // Only preludes still being expanded count: using one twice in a row is fine, but a using b
    // using a fails with the chain "a > b > a".
    if (std::find(parse.open.begin(), parse.open.end(), name) != parse.open.end()) {
        std::string chain;
        for (const std::string& open : parse.open) chain += open + " > ";
        throw FlowParseError(line.line,
                             "the prelude " + name + " includes itself (" + chain + name + ")");
    }
    if (!parse.preludes) throw FlowParseError(line.line, "this run has no preludes");
    std::string body;
    try {
        body = parse.preludes(name);
    } catch (const std::invalid_argument& e) {
        throw FlowParseError(line.line, e.what());
    }
    FlowScript prelude;
    parse.open.push_back(name);
    try {
        ParseText(body, parse, prelude);
    } catch (const FlowParseError& e) {
        throw FlowParseError(line.line, "prelude " + name + ", line " + std::to_string(e.Line()) +
                                            ": " + e.Problem());
    }
    // Reached only when the body parsed. A throw abandons the whole parse and its Parse with it,
    // so the list needs no unwinding then.
    parse.open.pop_back();
    for (FlowCommand& command : prelude.commands) {
        // Repeated at each level on the way out, so a command from a nested prelude ends with the
        // line number of the flow itself.
        command.line = line.line;
        script.commands.push_back(std::move(command));
    }
}

void ParseText(std::string_view text, Parse& parse, FlowScript& script) {
    int number = 0;
    std::size_t start = 0;
    // A text ending in '\n' yields one more, empty line, which adds no command. Blank lines are
    // numbered too, which keeps the numbers in step with the text.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = Trim(text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        ++number;
        FlowCommand command = ParseLine(number, line, parse.commands);
        if (command.name == PreludeCommand().grammar.Name()) {
            ExpandPrelude(command, parse, script);
        } else if (!command.name.empty()) {
            // Only the innermost prelude is named, as the outer levels change a command's line but
            // not its text.
            if (!parse.open.empty())
                command.text +=
                    " (prelude " + parse.open.back() + ", line " + std::to_string(number) + ")";
            script.commands.push_back(std::move(command));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace

FlowScript ParseFlow(std::string_view text, const CommandRegistry& commands,
                     const PreludeSource& preludes) {
    Parse parse{commands, preludes, {}};
    FlowScript script;
    ParseText(text, parse, script);
    return script;
}

const CommandDescription& PreludeCommand() {
    static const CommandDescription description{
        {"prelude NAME"},
        "the commands of the prelude NAME (preludes/NAME.flow in the flow's folder or the nearest "
        "folder above it), as if written here: a starting state flows share",
        "prelude signed-in-home"};
    return description;
}

}  // namespace zephyl::flow
