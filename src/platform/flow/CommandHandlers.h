#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/flow/FlowScript.h"
#include "platform/flow/Outcome.h"

namespace zephyl::flow {

class FlowDriver;

// Who carries out each command. The toolkit's commands are added by
// AddToolkitCommands; the app adds its own (expect-open, host-callback, ...)
// as the parts they need arrive. A command of the language without a handler
// fails as "not available yet".
class CommandHandlers {
public:
    using Handler = std::function<Outcome(FlowDriver&, const FlowCommand&)>;

    // Runs once; it may step frames itself.
    void AddAction(std::string name, Handler handler);
    // A check without side effects: the runner repeats it every frame until
    // it passes or the timeout runs out.
    void AddExpectation(std::string name, Handler handler);

    Outcome Run(FlowDriver& driver, const FlowCommand& command) const;

private:
    struct Entry {
        Handler handler;
        bool waits;
    };
    std::unordered_map<std::string, Entry> handlers_;
};

}  // namespace zephyl::flow
