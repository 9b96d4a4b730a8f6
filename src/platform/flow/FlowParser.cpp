#include "platform/flow/FlowParser.h"

#include <stdexcept>

#include "platform/flow/ArgumentSplitter.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/Numbers.h"

namespace zephyl::flow {

namespace {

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

// A control named by its label is two words, its role and its label (quoted when it has a
// space): they make one path argument.
void JoinLabels(std::vector<std::string>& args, const CommandGrammar& grammar) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (grammar.KindOf(i) != ArgKind::Path || !ElementPath::IsRole(args[i])) continue;
        args[i] = ElementPath::TextByLabel(args[i], args[i + 1]);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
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
    if (words.empty()) return command;
    command.name = std::move(words.front());
    command.args.assign(std::make_move_iterator(words.begin() + 1),
                        std::make_move_iterator(words.end()));
    const CommandGrammar* grammar = commands.Find(command.name);
    if (!grammar) throw FlowParseError(number, "unknown command \"" + command.name + "\"");
    JoinLabels(command.args, *grammar);
    if (command.args.size() < grammar->MinArgs() || command.args.size() > grammar->MaxArgs())
        throw FlowParseError(number,
                             "wrong number of arguments: usage is \"" + grammar->Usage() + "\"");
    for (std::size_t i = 0; i < command.args.size(); ++i) {
        if (std::string problem = CheckArgument(grammar->KindOf(i), command.args[i]);
            !problem.empty())
            throw FlowParseError(number, problem);
    }
    return command;
}

}  // namespace

FlowScript ParseFlow(std::string_view text, const CommandRegistry& commands) {
    FlowScript script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = Trim(text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start));
        ++number;
        FlowCommand command = ParseLine(number, line, commands);
        if (!command.name.empty()) script.commands.push_back(std::move(command));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

}  // namespace zephyl::flow
