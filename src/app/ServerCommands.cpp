/*
 * Lets a flow prepare the development server, read back what it received from the app, and type or
 * compare values that only the server knows. A handler checks its arguments, calls an endpoint
 * with the runtime's settings and turns the response into an Outcome with a one-line reason. The
 * log checks share FetchLog and the commands that change something for a device share
 * PostForDevice, so device ids and failed calls are treated alike there. Where an answer depends
 * on what the app has just sent, the app's requests in flight must be finished first.
 */
#include "app/ServerCommands.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AppContext.h"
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

using flow::FlowCommand;
using flow::FlowDriver;
using flow::Outcome;

namespace {

// Empty text is refused too. Apart from arguments this judges response bodies, where anything but
// digits means that the server sent no code or id.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The code, or on failure `problem` says why.
std::optional<std::string> FetchSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                                        const std::string& phone, std::string& problem) {
    // Checked before the wait, so a mistyped number fails at once; digits can also go into the
    // query without escaping.
    if (!AllDigits(phone)) {
        problem = "a phone number is digits only, not \"" + phone + "\"";
        return std::nullopt;
    }
    // The code is made while the server answers the app's request for it.
    const Outcome answered = driver.WaitFor([&runtime] {
        return runtime.RequestsInFlight() == 0 ? Outcome::Pass()
                                               : Outcome::Fail("the app's requests are unanswered");
    });
    // The wait's own finding becomes the reason, so the flow's report says what was still missing.
    if (!answered.passed) {
        problem = answered.found;
        return std::nullopt;
    }
    const http::Response response =
        CallDevServer(runtime.GetSettings(), "/dev/sms-code?phone=" + phone);
    // Only the last branch returns a value; the others set the problem and fall through to the
    // empty result. The state is tested first because a status means something only for a
    // completed response.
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

// Both typing commands come through here and differ only in `wrong`. A failure reports the problem
// from the fetch, which does not contain the code.
Outcome TypeCode(AppRuntime& runtime, flow::FlowDriver& driver, const flow::FlowCommand& command,
                 bool wrong) {
    std::string problem;
    std::optional<std::string> code = FetchSmsCode(runtime, driver, command.args[1], problem);
    if (!code) return Outcome::Fail(problem);
    // Each digit moves up by one and 9 wraps to 0, so 1290 becomes 2301. Every position differs
    // from the real code while the length and the digits-only form stay, so the input field treats
    // it like a real one.
    if (wrong)
        for (char& digit : *code) digit = static_cast<char>('0' + (digit - '0' + 1) % 10);
    return flow::TypeInto(driver, command.args[0], *code);
}

bool SameValue(const json::Json& found, const json::Json& expected) {
    // Only two strings are compared as a pattern, with the expected one as the pattern. Anything
    // else must be equal as JSON, so the number 53 does not match the string "53".
    if (found.is_string() && expected.is_string())
        return MatchesPattern(found.get<std::string>(), expected.get<std::string>());
    return found == expected;
}

// The path of an address, without the server and the query.
std::string PathOf(const std::string& address, const std::string& server) {
    // An address on another server keeps its full form, so it cannot equal a bare path. With the
    // server's own prefix, SERVER/acc/login?x=1 becomes /acc/login.
    std::string path = address.starts_with(server) ? address.substr(server.size()) : address;
    // Without a query, find gives npos and substr keeps the whole path.
    return path.substr(0, path.find('?'));
}

// A log the development server keeps per user, and what its entries are called in reports.
struct ServerLog {
    // The path alone; FetchLog appends the device as the query.
    const char* endpoint;
    // The singular is for an empty log ("no profile update arrived from ..."), the plural below
    // for positions and counts ("the last of 3 updates").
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
    // The id goes into the query as it stands, so it is checked before the address is built.
    if (std::optional<std::string> bad = BadDeviceId(device)) {
        problem = *bad;
        return std::nullopt;
    }
    // What the app sent last is only there once the server has answered it.
    if (runtime.RequestsInFlight() != 0) {
        // Reported as a failure at once instead of waited for: this function has no driver, unlike
        // FetchSmsCode. Reading the log now could miss the newest entry and judge the one before
        // it.
        problem = "the app's requests are unanswered";
        return std::nullopt;
    }
    const http::Response response =
        CallDevServer(runtime.GetSettings(), std::string(log.endpoint) + "?device=" + device);
    if (response.state != http::Response::State::Completed) {
        problem = "the development server did not answer: " + response.error;
        return std::nullopt;
    }
    // An unknown device is a failure of its own, while a known one that has sent nothing gives an
    // empty list, which is a valid result.
    if (response.status == 404) {
        problem = "the development server knows no " + device;
        return std::nullopt;
    }
    std::optional<json::Json> entries = json::Parse(response.body);
    // A body that does not parse and one that parses to something other than a list end in the
    // same report, since the callers count and index entries.
    if (response.status != 200 || !entries || !entries->is_array()) {
        problem = "GET " + std::string(log.endpoint) + " answered status " +
                  std::to_string(response.status) + " without a list";
        return std::nullopt;
    }
    return entries;
}

std::optional<json::Json::json_pointer> PointerOf(const std::string& text) {
    try {
        // The constructor throws on text that is no pointer, such as "body" without its leading
        // slash; the catch turns that into an empty result so that the caller can name the bad
        // argument.
        return json::Json::json_pointer(text);
    } catch (const json::Json::exception&) {
        return std::nullopt;
    }
}

std::optional<int> CountOf(const std::string& text) {
    // At most six digits, so the largest value is 999999 and stoi can neither overflow nor meet a
    // sign or a space.
    if (!AllDigits(text) || text.size() > 6) return std::nullopt;
    return std::stoi(text);
}

// The last entry of the log holds the JSON value at the pointer. The values are the user's own
// (a profile, a chat message): a mismatch says where, not what.
Outcome ExpectLastLogged(AppRuntime& runtime, const flow::FlowCommand& command,
                         const ServerLog& log) {
    // Both the pointer and the value are parsed before the server is asked, so a mistake in the
    // script is not mistaken for a missing update.
    const std::optional<json::Json::json_pointer> pointer = PointerOf(command.args[1]);
    if (!pointer) return Outcome::Fail(command.args[1] + " is no JSON pointer (\"/body/content\")");
    const std::optional<json::Json> expected = json::Parse(command.args[2]);
    if (!expected) return Outcome::Fail(command.args[2] + " is no JSON value");
    std::string problem;
    const std::optional<json::Json> entries = FetchLog(runtime, log, command.args[0], problem);
    if (!entries) return Outcome::Fail(problem);
    // back() below needs at least one entry.
    if (entries->empty())
        return Outcome::Fail("no " + std::string(log.entry) + " arrived from " + command.args[0]);
    // The log runs oldest first, so the last entry is the newest.
    const json::Json& last = entries->back();
    const std::string which = "the last of " + std::to_string(entries->size()) + " " + log.entries;
    // Must come before the comparison, because at() throws for a pointer that leads nowhere. It
    // also tells a missing member from one with another value.
    if (!last.contains(*pointer))
        return Outcome::Fail(which + " has nothing at " + command.args[1]);
    // The report names only the JSON type and the place, such as "another string at
    // /body/content", so the user's value stays out of it.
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
    // Both bounds are inclusive, so 1 and 1 asks for exactly one entry. MIN 0 with MAX 0 asks that
    // none carries the pointer.
    if (!least || !most || *least > *most)
        return Outcome::Fail("MIN and MAX are counts, MIN not above MAX");
    std::string problem;
    const std::optional<json::Json> entries = FetchLog(runtime, log, device, problem);
    if (!entries) return Outcome::Fail(problem);
    // Only presence counts: an entry whose member holds null is counted as well. With MIN 4 and
    // MAX 5, six entries of which three have the member give 3 and fail.
    const auto carrying = std::count_if(entries->begin(), entries->end(),
                                        [&](const json::Json& e) { return e.contains(*pointer); });
    if (carrying >= *least && carrying <= *most) return Outcome::Pass();
    return Outcome::Fail(std::to_string(carrying) + " " + log.entries + " carry " + pointerText);
}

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
    // Uses the pointer /body for all chats, so the count is of the logged completions that carry a
    // body; a[1] and a[2] are therefore MIN and MAX here, not a pointer.
    return ExpectLoggedCount(runtime, a[0], "/body", a[1], a[2], kChatCompletions);
}

// A POST of `body` to a development endpoint that acts for the user of `device` and answers 204.
// `query` goes after the device, from its "&".
Outcome PostForDevice(AppRuntime& runtime, const std::string& path, const std::string& device,
                      const json::Json& body, const std::string& query = "") {
    // Refused before the call, since the id is put into the address unescaped.
    if (std::optional<std::string> bad = BadDeviceId(device)) return Outcome::Fail(*bad);
    // With "&count=500" as the query the address ends in ?device=DEVICE&count=500. A command with
    // nothing to say passes an empty object as its body.
    const http::Response response = CallDevServer(
        runtime.GetSettings(), path + "?device=" + device + query, json::Serialize(body));
    if (response.state != http::Response::State::Completed)
        return Outcome::Fail("the development server did not answer: " + response.error);
    if (response.status == 404) return Outcome::Fail("the development server knows no " + device);
    // Success is exactly 204; even another 2xx status fails, because the endpoints used here
    // answer without content.
    if (response.status != 204)
        return Outcome::Fail("POST " + path + " answered status " +
                             std::to_string(response.status));
    return Outcome::Pass();
}

// Sets up the server ahead of time, so a flow runs this before the step that makes the app send
// the chat.
Outcome RefuseNextChat(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostForDevice(runtime, "/dev/chat-refusals", command.args[0], json::Json::object());
}

// A count from 1 to `most`; nothing for anything else.
std::optional<long> CountUpTo(std::string_view text, long most) {
    const std::optional<long> count = flow::ParseCount(text);
    // Text that is no count and a count out of range look the same to the caller, which names the
    // allowed range in its own message.
    if (!count || *count < 1 || *count > most) return std::nullopt;
    return count;
}

// For "COMMAND DEVICE TEXT [TIMES]": a POST of {member: TEXT repeated TIMES (1) times}.
Outcome PostRepeatedText(AppRuntime& runtime, const flow::FlowCommand& command,
                         const std::string& path, const char* member) {
    // Stays 1 when the optional third argument is left out.
    long times = 1;
    if (command.args.size() > 2) {
        const std::optional<long> count = CountUpTo(command.args[2], 10000);
        if (!count)
            return Outcome::Fail("TIMES is a whole number from 1 to 10000, not '" +
                                 command.args[2] + "'");
        times = *count;
    }
    std::string text;
    // Joined without a separator: "ab" with TIMES 3 gives "ababab". The limit of 10000 above keeps
    // the text from growing without bound.
    for (long i = 0; i < times; ++i) text += command.args[1];
    json::Json body = json::Json::object();
    // The endpoint decides the member's name: "content" for a reply, "title" for a title.
    body[member] = text;
    return PostForDevice(runtime, path, command.args[0], body);
}

Outcome ReplyNextChat(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostRepeatedText(runtime, command, "/dev/chat-replies", "content");
}

Outcome Retitle(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostRepeatedText(runtime, command, "/dev/titles", "title");
}

// The device is all the endpoint needs, so the body is an empty object.
Outcome ShowCorpus(AppRuntime& runtime, const flow::FlowCommand& command) {
    return PostForDevice(runtime, "/dev/corpus", command.args[0], json::Json::object());
}

Outcome LengthenLists(AppRuntime& runtime, const flow::FlowCommand& command) {
    const std::string& text = command.args[1];
    // Only the check matters here; the accepted text itself goes into the query below, not the
    // parsed number.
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
    // The prefix to cut off comes from the current settings; addresses are compared after that, so
    // PATH is written without the server.
    const std::string& server = runtime.GetSettings().ApiBaseUrl;
    std::size_t sent = 0;
    for (const std::string& address : runtime.SentAddresses())
        if (PathOf(address, server) == command.args[0]) ++sent;
    if (sent == 0) return Outcome::Pass();
    return Outcome::Fail("sent " + std::to_string(sent) + " time" + (sent == 1 ? "" : "s"));
}

Outcome NameUser(AppRuntime& runtime, const flow::FlowCommand& command) {
    json::Json body = json::Json::object();
    // The nickname travels in the JSON body, not in the query, so it may hold characters that an
    // address could not.
    body["nickname"] = command.args[1];
    return PostForDevice(runtime, "/dev/nickname", command.args[0], body);
}

Outcome ExpectAccountId(AppRuntime& runtime, flow::FlowDriver& driver,
                        const flow::FlowCommand& command) {
    const std::string& device = command.args[1];
    // The device is the second argument here, after the path of the text.
    if (std::optional<std::string> bad = BadDeviceId(device)) return Outcome::Fail(*bad);
    const http::Response response =
        CallDevServer(runtime.GetSettings(), "/dev/account-id?device=" + device);
    if (response.state != http::Response::State::Completed)
        return Outcome::Fail("the development server did not answer: " + response.error);
    if (response.status == 404) return Outcome::Fail("the development server knows no " + device);
    // The body must be the bare id, since it is joined to the expected text unchanged.
    if (response.status != 200 || !AllDigits(response.body))
        return Outcome::Fail("GET /dev/account-id answered status " +
                             std::to_string(response.status) + " without an id");
    // The prefix is optional and is joined without a space: "UID ：" and an id of 12 give "UID
    // ：12".
    const std::string expected = (command.args.size() > 2 ? command.args[2] : "") + response.body;
    // The id is fetched once and only the text on the screen is checked again, so the app gets
    // time to show it without further calls to the server.
    return driver.WaitFor([&] { return flow::CheckText(driver, command.args[0], expected); });
}

Outcome ConfirmPayment(AppRuntime& runtime, flow::FlowDriver& driver) {
    host::SimulatedHost* host = runtime.SimulatedHost();
    // Not every platform the runtime can use has a simulated host, so the pointer is checked
    // before anything is waited for.
    if (!host) return Outcome::Fail("the editor platform has no host to hand payments to");
    // The order behind a hand-off exists once the server has answered it.
    const Outcome answered = driver.WaitFor([&runtime] {
        return runtime.RequestsInFlight() == 0 ? Outcome::Pass()
                                               : Outcome::Fail("the app's requests are unanswered");
    });
    if (!answered.passed) return answered;
    // Looked at only after the wait, and needed before back(), which must not be called on an
    // empty list.
    if (host->PaymentHandOffs().empty()) return Outcome::Fail("nothing was handed to the host");
    const host::SimulatedHost::PaymentHandOff& last = host->PaymentHandOffs().back();
    // PayHandOff reports by text: an empty one means that the payment went through, anything else
    // is the reason shown to the flow.
    const std::string problem = PayHandOff(runtime.GetSettings(), last.method, last.argument);
    return problem.empty() ? Outcome::Pass() : Outcome::Fail(problem);
}

}  // namespace

AppCommandSection ServerCommandSection() {
    using K = flow::ArgKind;
    // Handlers read their arguments by position, so a change to the order in a usage text needs
    // the same change in its handler. Arguments in square brackets are the ones whose presence a
    // handler tests itself.
    return {
        {"The development server",
         "The development server the app runs against, told and asked through its /dev/ "
         "endpoints at the settings' ApiBaseUrl with their CaFile (the app itself never calls "
         "them). DEVICE is a flow's device, named after it (suite.name). \"Once the app's "
         "requests are answered\" waits for the requests in flight first. Reports never show a "
         "code, a profile value or a chat message."},
        {
            Action({{"type-sms-code PATH PHONE", {K::Path}},
                    "once the app's requests are answered, types the last SMS code the server "
                    "made for PHONE (GET /dev/sms-code) into the input field at PATH",
                    "type-sms-code PhoneLoginpanel/otpNumberInput 13800138000"},
                   [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                       return TypeSmsCode(a.runtime, d, c);
                   }),
            Action({{"type-wrong-sms-code PATH PHONE", {K::Path}},
                    "the same with every digit changed, so the code is wrong for certain",
                    "type-wrong-sms-code PhoneLoginpanel/otpNumberInput 13800138000"},
                   [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                       return TypeWrongSmsCode(a.runtime, d, c);
                   }),
            // A request once sent stays sent: nothing to wait for.
            Action({{"expect-no-request PATH"},
                    "fails when the app has sent a request to the server path PATH (the address "
                    "without the server and the query), over every process state of the run",
                    "expect-no-request /account/api/v1/acc/login/oneclick"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       // The driver is left out because the check looks once at the addresses
                       // recorded so far; it says nothing about requests sent later, so its place
                       // in the flow matters.
                       return ExpectNoRequest(a.runtime, c);
                   }),
            Expectation({{"expect-server-update DEVICE POINTER VALUE"},
                         "once the app's requests are answered, the last profile update the "
                         "server logged for DEVICE (GET /dev/profile-updates) holds at the JSON "
                         "pointer POINTER the JSON value VALUE (in a string * stands for any run "
                         "of characters); a mismatch says where, not what",
                         "expect-server-update home.heartbeat /body/intimacy '\"53\"'"},
                        [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                            // The driver is not passed on: one call reads the log once and gives a
                            // verdict on that reading.
                            return ExpectServerUpdate(a.runtime, c);
                        }),
            Expectation({{"expect-server-updates DEVICE POINTER MIN MAX"},
                         "the same log holds from MIN to MAX updates with something at POINTER: "
                         "how often the app sent a value, not what it was",
                         "expect-server-updates home.heartbeat /body/intimacy 4 5"},
                        [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                            return ExpectServerUpdateCount(a.runtime, c);
                        }),
            Expectation({{"expect-server-chat DEVICE POINTER VALUE"},
                         "as expect-server-update, over the chat completions the server received "
                         "from DEVICE (GET /dev/chat-completions)",
                         "expect-server-chat trial.tour-female /body/lang_style '\"撒娇\"'"},
                        [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                            return ExpectServerChat(a.runtime, c);
                        }),
            Expectation({{"expect-server-chats DEVICE MIN MAX"},
                         "the server received from MIN to MAX chat completions from DEVICE",
                         "expect-server-chats trial.tour-female 1 1"},
                        [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                            return ExpectServerChatCount(a.runtime, c);
                        }),
            Action({{"refuse-next-chat DEVICE"},
                    "the server answers the next chat completion of DEVICE with a failure (POST "
                    "/dev/chat-refusals)",
                    "refuse-next-chat trial.failed-answer-ends-tour"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return RefuseNextChat(a.runtime, c);
                   }),
            Action({{"reply-next-chat DEVICE TEXT [TIMES]"},
                    "the server answers the next chat completion of DEVICE with one reply, TEXT "
                    "repeated TIMES (1 to 10000) times (POST /dev/chat-replies)",
                    "reply-next-chat app.long-server-texts 这是一条很长的回复。 200"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return ReplyNextChat(a.runtime, c);
                   }),
            Action({{"retitle DEVICE TEXT [TIMES]"},
                    "every plan and article DEVICE is sent from now on is titled TEXT repeated "
                    "TIMES (1 to 10000) times (POST /dev/titles), to see long titles in their "
                    "boxes",
                    "retitle app.long-server-texts 这是一个非常长的标题 4"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return Retitle(a.runtime, c);
                   }),
            Action({{"show-corpus DEVICE"},
                    "DEVICE sees the server's article corpus in category 1 from now on (POST "
                    "/dev/corpus)",
                    "show-corpus articles.corpus"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return ShowCorpus(a.runtime, c);
                   }),
            Action({{"lengthen-lists DEVICE COUNT"},
                    "DEVICE gets article lists COUNT (1 to 100000) long from now on, each "
                    "category's articles repeated and every title numbered by its position "
                    "(POST /dev/list-length)",
                    "lengthen-lists articles.long-list 10000"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return LengthenLists(a.runtime, c);
                   }),
            Action({{"name-user DEVICE NICKNAME"},
                    "the server gives the user of DEVICE a nickname (POST /dev/nickname), which "
                    "the user record carries from the app's next sign-in on",
                    "name-user personal.names 小满"},
                   [](AppContext& a, FlowDriver&, const FlowCommand& c) {
                       return NameUser(a.runtime, c);
                   }),
            Action({{"expect-account-id PATH DEVICE [PREFIX]", {K::Path}},
                    "fails unless the text at PATH is PREFIX followed by the account id the "
                    "server gave DEVICE (GET /dev/account-id), which a flow cannot know "
                    "beforehand: users are numbered as they come",
                    "expect-account-id Personalpanel/user_id personal.names \"UID ：\""},
                   [](AppContext& a, FlowDriver& d, const FlowCommand& c) {
                       // Needs the driver both to read the text and to wait for it.
                       return ExpectAccountId(a.runtime, d, c);
                   }),
            Action({{"confirm-payment"},
                    "the simulated payment app confirms the last payment the host was handed: "
                    "once the app's requests are answered, the server is told to pay it (POST "
                    "/dev/pay), as the window's payment sheet does",
                    "confirm-payment"},
                   [](AppContext& a, FlowDriver& d, const FlowCommand&) {
                       // Takes no arguments, as the payment is always the host's latest hand-off;
                       // the driver is there for the wait on the app's requests.
                       return ConfirmPayment(a.runtime, d);
                   }),
        }};
}

}  // namespace zephyl::app
