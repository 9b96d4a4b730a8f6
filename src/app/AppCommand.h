#pragma once

#include <vector>

#include "platform/flow/CommandRegistry.h"

namespace zephyl::app {

struct AppContext;

// One command about the app: its description, what carries it out on the app's context
// (AppContext.h), and whether the runner repeats it every frame until it passes.
using AppHandler = flow::Outcome (*)(AppContext&, flow::FlowDriver&, const flow::FlowCommand&);

struct AppCommand {
    flow::CommandDescription description;
    AppHandler run;
    bool expectation;
};

inline AppCommand Action(flow::CommandDescription description, AppHandler run) {
    return {std::move(description), run, false};
}

inline AppCommand Expectation(flow::CommandDescription description, AppHandler run) {
    return {std::move(description), run, true};
}

// The commands of one file beside what carries them out, under their heading in the reference:
// a new command is one entry in its file's section. AddAppCommands registers every section.
struct AppCommandSection {
    flow::CommandSection heading;
    std::vector<AppCommand> commands;
};

}  // namespace zephyl::app
