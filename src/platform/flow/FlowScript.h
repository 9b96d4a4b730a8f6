#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zephyl::flow {

// One command of a flow, as parsed.
struct FlowCommand {
    int line = 0;                   // from 1
    std::string name;               // "tap", "expect-text", ...
    std::vector<std::string> args;  // split like a shell, quotes removed
    std::string text;               // the line as written, trimmed, for reports
};

struct FlowScript {
    std::vector<FlowCommand> commands;
};

// A flow that cannot be run: the line and what is wrong with it.
class FlowParseError : public std::runtime_error {
public:
    FlowParseError(int line, const std::string& problem)
        : std::runtime_error("line " + std::to_string(line) + ": " + problem),
          line_(line),
          problem_(problem) {}
    int Line() const { return line_; }
    const std::string& Problem() const { return problem_; }

private:
    int line_;
    std::string problem_;
};

}  // namespace zephyl::flow
