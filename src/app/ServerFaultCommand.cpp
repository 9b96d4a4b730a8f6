/*
 * Turns a flow command into a JSON request asking the development server to disturb a device's
 * next requests. The section's action hands the command to SetServerFault, which checks the device
 * id, reads the optional arguments by position, posts the body and turns the reply into a pass or
 * a fail. Arguments that cannot be read fail before the server is called; the path and the mode's
 * name are left for the server to judge.
 */
#include "app/ServerFaultCommand.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/AppRuntime.h"
#include "app/DevServerCalls.h"
#include "platform/flow/FlowScript.h"
#include "platform/json/Json.h"

namespace zephyl::app {

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

namespace {

// The server knows its modes and refuses the others; the flow only has to know which take a
// duration to read its arguments.
bool TakesMilliseconds(const std::string& mode) { return mode == "delay" || mode == "stall"; }

std::optional<long long> WholeNumber(const std::string& text) {
    // At most nine digits, so the largest value is 999999999 and std::stoll can neither overflow
    // nor meet a sign, a space or a letter.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

// The line after the status of a refusal: the server says what is wrong (never a secret).
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// DEVICE, PATH and MODE are read by index, so the command must carry at least three arguments.
Outcome SetServerFault(AppRuntime& runtime, const flow::FlowCommand& command) {
    const std::vector<std::string>& args = command.args;
    const std::string& device = args[0];
    // The id is joined to the query string below as it stands, so it has to pass this check first.
    if (std::optional<std::string> bad = BadDeviceId(device)) return Outcome::Fail(*bad);
    const std::string& mode = args[2];
    json::Json body = json::Json::object();
    body["path"] = args[1];
    body["mode"] = mode;
    // Index of the first argument not yet read: "delay 1500 2" moves it from 3 to 4 to 5, while
    // "drop 2" skips the duration and reads 2 as the count.
    std::size_t next = 3;
    if (TakesMilliseconds(mode)) {
        const std::optional<long long> milliseconds =
            args.size() > next ? WholeNumber(args[next]) : std::nullopt;
        if (!milliseconds) return Outcome::Fail(mode + " takes milliseconds: " + mode + " 1500");
        body["milliseconds"] = *milliseconds;
        ++next;
    }
    // Without COUNT the body has no "count" key. For "off" this step is passed over, so "off 2"
    // leaves an argument unread and fails below.
    if (args.size() > next && mode != "off") {
        const std::optional<long long> count = WholeNumber(args[next]);
        if (!count) return Outcome::Fail("COUNT is a whole number, not \"" + args[next] + "\"");
        body["count"] = *count;
        ++next;
    }
    if (args.size() > next) return Outcome::Fail("too many arguments for " + mode);

    const http::Response response =
        CallDevServer(runtime.GetSettings(), "/dev/faults?device=" + device, json::Serialize(body));
    // Status and body are looked at only once the exchange has completed.
    if (response.state != http::Response::State::Completed)
        return Outcome::Fail("the development server did not answer: " + response.error);
    // Only 204 counts as accepted; even a 200 fails the step.
    if (response.status != 204)
        return Outcome::Fail("POST /dev/faults answered status " + std::to_string(response.status) +
                             ": " + FirstLine(response.body));
    return Outcome::Pass();
}

}  // namespace

AppCommandSection ServerFaultSection() {
    return {
        {"Faults of the development server",
         "The server plays faults on the requests of one device, oldest first, so a flow can line "
         "several up; a fault flow sets short transfer limits with #! setting rather than wait out "
         "the production ones."},
        {
            Action({{"server-fault DEVICE PATH MODE [ARG] [COUNT]"},
                    "the server plays the fault MODE on the next COUNT (1) requests of DEVICE to "
                    "the server path PATH, a pattern when it ends in * (POST /dev/faults): delay "
                    "and stall take ARG milliseconds; status-500, status-204, not-base64, "
                    "truncated, drop and endless none; off forgets DEVICE's faults on PATH",
                    "server-fault faults.shop '/applet/api/v1/*' delay 1500 2"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return SetServerFault(a.runtime, c);
                   }),
        }};
}

}  // namespace zephyl::app
