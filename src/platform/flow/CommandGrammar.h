#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl::flow {

// What kind of value an argument must be, checked when the flow is parsed.
enum class ArgKind {
    Text,    // anything
    Path,    // an element path: Screen/segment/name[N]
    Number,  // a decimal number, not negative
    Signed,  // a decimal number
    Count,   // a whole number, at least 1
    Color,   // a colour as hex digits RRGGBB or RRGGBBAA ('#' starts a comment in a flow)
};

// The grammar of one command, written as its usage line: the command's name, then a word for each
// argument, an optional one in brackets ("drag PATH DX DY [STEPS]"). The line is also what a flow
// giving the wrong number of arguments is told. `kinds` are the kinds of the first arguments, in
// order; an argument beyond them is any text.
class CommandGrammar {
public:
    // Throws std::logic_error naming the usage line when it has no name, a required argument
    // after an optional one, an unclosed bracket or more kinds than arguments.
    CommandGrammar(std::string_view usage, std::vector<ArgKind> kinds = {});

    const std::string& Name() const { return name_; }
    const std::string& Usage() const { return usage_; }
    std::size_t MinArgs() const { return minArgs_; }
    std::size_t MaxArgs() const { return maxArgs_; }
    ArgKind KindOf(std::size_t argument) const;

private:
    std::string usage_;
    std::string name_;
    std::size_t minArgs_ = 0;
    std::size_t maxArgs_ = 0;
    std::vector<ArgKind> kinds_;
};

}  // namespace zephyl::flow
