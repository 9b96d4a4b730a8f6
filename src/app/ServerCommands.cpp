#include "app/ServerCommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AppRuntime.h"
#include "app/DevServerCalls.h"
#include "app/TextPattern.h"
#include "host/SimulatedHost.h"
#include "platform/flow/ExpectationCommands.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowScript.h"
#include "platform/flow/Numbers.h"
#include "platform/flow/TextCommands.h"
#include "platform/json/Json.h"

namespace zephyl::app {

namespace {

using flow::Outcome;

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The code, or on failure `problem` says why.
std::optional<std::string> FetchSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                                        const std::string& phone, std::string& problem) {
    if (!AllDigits(phone)) {
        problem = "a phone number is digits only, not \"" + phone + "\"";
        return std::nullopt;
    }
    // The code is made while the server answers the app's request for it.
    const Outcome answered = driver.WaitFor([&runtime] {
        return runtime.RequestsInFlight() == 0 ? Outcome::Pass()
                                               : Outcome::Fail("the app's requests are unanswered");
    });
    if (!answered.passed) {
        problem = answered.found;
        return std::nullopt;
    }
    const http::Response response =
        CallDevServer(runtime.GetSettings(), "/dev/sms-code?phone=" + phone);
    if (response.state != http::Response::State::Completed)
        problem = "the development server did not answer: " + response.error;
    else if (response.status == 404)
        problem = "the development server made no SMS code for " + phone;
    else if (response.status != 200 || !AllDigits(response.body))
        problem = "GET /dev/sms-code answered status " + std::to_string(response.status) +
                  " without a code";
    else
        return response.body;
    return std::nullopt;
}

Outcome TypeCode(AppRuntime& runtime, flow::FlowDriver& driver, const flow::FlowCommand& command,
                 bool wrong) {
    std::string problem;
    std::optional<std::string> code = FetchSmsCode(runtime, driver, command.args[1], problem);
    if (!code) return Outcome::Fail(problem);
    if (wrong)
        for (char& digit : *code) digit = static_cast<char>('0' + (digit - '0' + 1) % 10);
    return flow::TypeInto(driver, command.args[0], *code);
}

bool SameValue(const json::Json& found, const json::Json& expected) {
    if (found.is_string() && expected.is_string())
        return MatchesPattern(found.get<std::string>(), expected.get<std::string>());
    return found == expected;
}

// The path of an address, without the server and the query.
std::string PathOf(const std::string& address, const std::string& server) {
    std::string path = address.starts_with(server) ? address.substr(server.size()) : address;
    return path.substr(0, path.find('?'));
}

}  // namespace

namespace {

// A log the development server keeps per user, and what its entries are called in reports.
struct ServerLog {
    const char* endpoint;
    const char* entry;
    const char* entries;
};
constexpr ServerLog kProfileUpdates = {"/dev/profile-updates", "profile update", "updates"};
constexpr ServerLog kChatCompletions = {"/dev/chat-completions", "chat completion",
                                        "chat completions"};

// What the server logged for the user of `device`, oldest first; none, with the reason in
// `problem`, when it cannot be read.
std::optional<json::Json> FetchLog(AppRuntime& runtime, const ServerLog& log,
                                   const std::string& device, std::string& problem) {
    if (std::optional<std::string> bad = BadDeviceId(device)) {
        problem = *bad;
        return std::nullopt;
    }
    // What the app sent last is only there once the server has answered it.
    if (runtime.RequestsInFlight() != 0) {
        problem = "the app's requests are unanswered";
        return std::nullopt;
    }
    const http::Response response =
        CallDevServer(runtime.GetSettings(), std::string(log.endpoint) + "?device=" + device);
    if (response.state != http::Response::State::Completed) {
        problem = "the development server did not answer: " + response.error;
        return std::nullopt;
    }
    if (response.status == 404) {
        problem = "the development server knows no " + device;
        return std::nullopt;
    }
    std::optional<json::Json> entries = json::Parse(response.body);
    if (response.status != 200 || !entries || !entries->is_array()) {
        problem = "GET " + std::string(log.endpoint) + " answered status " +
                  std::to_string(response.status) + " without a list";
        return std::nullopt;
    }
    return entries;
}

std::optional<json::Json::json_pointer> PointerOf(const std::string& text) {
    try {
        return json::Json::json_pointer(text);
    } catch (const json::Json::exception&) {
        return std::nullopt;
    }
}

std::optional<int> CountOf(const std::string& text) {
    if (!AllDigits(text) || text.size() > 6) return std::nullopt;
    return std::stoi(text);
}

}  // namespace

namespace {

// The last entry of the log holds the JSON value at the pointer. The values are the user's own
// (a profile, a chat message): a mismatch says where, not what.
Outcome ExpectLastLogged(AppRuntime& runtime, const flow::FlowCommand& command,
                         const ServerLog& log) {
    const std::optional<json::Json::json_pointer> pointer = PointerOf(command.args[1]);
    if (!pointer) return Outcome::Fail(command.args[1] + " is no JSON pointer (\"/body/content\")");
    const std::optional<json::Json> expected = json::Parse(command.args[2]);
    if (!expected) return Outcome::Fail(command.args[2] + " is no JSON value");
    std::string problem;
    const std::optional<json::Json> entries = FetchLog(runtime, log, command.args[0], problem);
    if (!entries) return Outcome::Fail(problem);
    if (entries->empty())
        return Outcome::Fail("no " + std::string(log.entry) + " arrived from " + command.args[0]);
    const json::Json& last = entries->back();
    const std::string which = "the last of " + std::to_string(entries->size()) + " " + log.entries;
    if (!last.contains(*pointer))
        return Outcome::Fail(which + " has nothing at " + command.args[1]);
    if (!SameValue(last.at(*pointer), *expected))
        return Outcome::Fail(which + " has another " + last.at(*pointer).type_name() + " at " +
                             command.args[1]);
    return Outcome::Pass();
}

// From `least` to `most` entries of the log carry something at the pointer.
Outcome ExpectLoggedCount(AppRuntime& runtime, const std::string& device,
                          const std::string& pointerText, const std::string& leastText,
                          const std::string& mostText, const ServerLog& log) {
    const std::optional<json::Json::json_pointer> pointer = PointerOf(pointerText);
    if (!pointer) return Outcome::Fail(pointerText + " is no JSON pointer (\"/body/intimacy\")");
    const std::optional<int> least = CountOf(leastText);
    const std::optional<int> most = CountOf(mostText);
    if (!least || !most || *least > *most)
        return Outcome::Fail("MIN and MAX are counts, MIN not above MAX");
    std::string problem;
    const std::optional<json::Json> entries = FetchLog(runtime, log, device, problem);
    if (!entries) return Outcome::Fail(problem);
    const auto carrying = std::count_if(entries->begin(), entries->end(),
                                        [&](const json::Json& e) { return e.contains(*pointer); });
    if (carrying >= *least && carrying <= *most) return Outcome::Pass();
    return Outcome::Fail(std::to_string(carrying) + " " + log.entries + " carry " + pointerText);
}

}  // namespace

Outcome ExpectServerUpdate(AppRuntime& runtime, const flow::FlowCommand& command) {
    return ExpectLastLogged(runtime, command, kProfileUpdates);
}

Outcome ExpectServerUpdateCount(AppRuntime& runtime, const flow::FlowCommand& command) {
    const auto& a = command.args;
    return ExpectLoggedCount(runtime, a[0], a[1], a[2], a[3], kProfileUpdates);
}

Outcome ExpectServerChat(AppRuntime& runtime, const flow::FlowCommand& command) {
    return ExpectLastLogged(runtime, command, kChatCompletions);
}

Outcome ExpectServerChatCount(AppRuntime& runtime, const flow::FlowCommand& command) {
    const auto& a = command.args;
    return ExpectLoggedCount(runtime, a[0], "/body", a[1], a[2], kChatCompletions);
}

namespace {

// A POST of `body` to a development endpoint that acts for the user of `device` and answers 204.
// `query` goes after the device, from its "&".
Outcome PostForDevice(AppRuntime& runtime, const std::string& path, const std::string& device,
                      const json::Json& body, const std::string& query = "") {
    if (std::optional<std::string> bad = BadDeviceId(device)) return Outcome::Fail(*bad);
    const http::Response response = CallDevServer(
        runtime.GetSettings(), path + "?device=" + device + query, json::Serialize(body));
    if (response.state != http::Response::State::Completed)
        return Outcome::Fail("the development server did not answer: " + response.error);
    if (response.status == 404) return Outcome::Fail("the development server knows no " + device);
    if (response.status != 204)
        return Outcome::Fail("POST " + path + " answered status " +
                             std::to_string(response.status));
    return Outcome::Pass();
}

}  // namespace

Outcome RefuseNextChat(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostForDevice(runtime, "/dev/chat-refusals", command.args[0], json::Json::object());
}

namespace {

// A count from 1 to `most`; nothing for anything else.
std::optional<long> CountUpTo(std::string_view text, long most) {
    const std::optional<long> count = flow::ParseCount(text);
    if (!count || *count < 1 || *count > most) return std::nullopt;
    return count;
}

// For "COMMAND DEVICE TEXT [TIMES]": a POST of {member: TEXT repeated TIMES (1) times}.
Outcome PostRepeatedText(AppRuntime& runtime, const flow::FlowCommand& command,
                         const std::string& path, const char* member) {
    long times = 1;
    if (command.args.size() > 2) {
        const std::optional<long> count = CountUpTo(command.args[2], 10000);
        if (!count)
            return Outcome::Fail("TIMES is a whole number from 1 to 10000, not '" +
                                 command.args[2] + "'");
        times = *count;
    }
    std::string text;
    for (long i = 0; i < times; ++i) text += command.args[1];
    json::Json body = json::Json::object();
    body[member] = text;
    return PostForDevice(runtime, path, command.args[0], body);
}

}  // namespace

Outcome ReplyNextChat(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostRepeatedText(runtime, command, "/dev/chat-replies", "content");
}

Outcome Retitle(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostRepeatedText(runtime, command, "/dev/titles", "title");
}

Outcome ShowCorpus(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostForDevice(runtime, "/dev/corpus", command.args[0], json::Json::object());
}

Outcome LengthenLists(AppRuntime& runtime, const flow::FlowCommand& command) {
    const std::string& text = command.args[1];
    if (!CountUpTo(text, 100000))
        return Outcome::Fail("COUNT is a whole number from 1 to 100000, not '" + text + "'");
    return PostForDevice(runtime, "/dev/list-length", command.args[0], json::Json::object(),
                         "&count=" + text);
}

Outcome TypeSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                    const flow::FlowCommand& command) {
    return TypeCode(runtime, driver, command, false);
}

Outcome TypeWrongSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                         const flow::FlowCommand& command) {
    return TypeCode(runtime, driver, command, true);
}

Outcome ExpectNoRequest(const AppRuntime& runtime, const flow::FlowCommand& command) {
    const std::string& server = runtime.GetSettings().ApiBaseUrl;
    std::size_t sent = 0;
    for (const std::string& address : runtime.SentAddresses())
        if (PathOf(address, server) == command.args[0]) ++sent;
    if (sent == 0) return Outcome::Pass();
    return Outcome::Fail("sent " + std::to_string(sent) + " time" + (sent == 1 ? "" : "s"));
}

Outcome NameUser(AppRuntime& runtime, const flow::FlowCommand& command) {
    json::Json body = json::Json::object();
    body["nickname"] = command.args[1];
    return PostForDevice(runtime, "/dev/nickname", command.args[0], body);
}

Outcome ExpectAccountId(AppRuntime& runtime, flow::FlowDriver& driver,
                        const flow::FlowCommand& command) {
    const std::string& device = command.args[1];
    if (std::optional<std::string> bad = BadDeviceId(device)) return Outcome::Fail(*bad);
    const http::Response response =
        CallDevServer(runtime.GetSettings(), "/dev/account-id?device=" + device);
    if (response.state != http::Response::State::Completed)
        return Outcome::Fail("the development server did not answer: " + response.error);
    if (response.status == 404) return Outcome::Fail("the development server knows no " + device);
    if (response.status != 200 || !AllDigits(response.body))
        return Outcome::Fail("GET /dev/account-id answered status " +
                             std::to_string(response.status) + " without an id");
    const std::string expected = (command.args.size() > 2 ? command.args[2] : "") + response.body;
    return driver.WaitFor([&] { return flow::CheckText(driver, command.args[0], expected); });
}

Outcome ConfirmPayment(AppRuntime& runtime, flow::FlowDriver& driver) {
    host::SimulatedHost* host = runtime.SimulatedHost();
    if (!host) return Outcome::Fail("the editor platform has no host to hand payments to");
    // The order behind a hand-off exists once the server has answered it.
    const Outcome answered = driver.WaitFor([&runtime] {
        return runtime.RequestsInFlight() == 0 ? Outcome::Pass()
                                               : Outcome::Fail("the app's requests are unanswered");
    });
    if (!answered.passed) return answered;
    if (host->PaymentHandOffs().empty()) return Outcome::Fail("nothing was handed to the host");
    const host::SimulatedHost::PaymentHandOff& last = host->PaymentHandOffs().back();
    const std::string problem = PayHandOff(runtime.GetSettings(), last.method, last.argument);
    return problem.empty() ? Outcome::Pass() : Outcome::Fail(problem);
}

}  // namespace zephyl::app
