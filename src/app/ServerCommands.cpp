#include "app/ServerCommands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/AppRuntime.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowScript.h"
#include "platform/flow/ToolkitCommands.h"
#include "platform/http/CurlHttpClient.h"

namespace zephyl::app {

namespace {

using flow::Outcome;

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One GET to the development server, waited for here: the flow stands still meanwhile, as a
// tester reading the code off the server's console would.
http::Response Get(const Settings& settings, const std::string& path) {
    http::CurlHttpClientOptions options;
    if (settings.CaFile) options.caFile = settings.CaFile->string();
    http::CurlHttpClient client(options);
    std::optional<http::Response> answer;
    http::Request request;
    request.url = settings.ServerAddress(path);
    client.Send(std::move(request),
                [&answer](http::Response response) { answer = std::move(response); });
    while (!answer) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *answer;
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
    const http::Response response = Get(runtime.GetSettings(), "/dev/sms-code?phone=" + phone);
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

// The path of an address, without the server and the query.
std::string PathOf(const std::string& address, const std::string& server) {
    std::string path = address.starts_with(server) ? address.substr(server.size()) : address;
    return path.substr(0, path.find('?'));
}

}  // namespace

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

}  // namespace zephyl::app
