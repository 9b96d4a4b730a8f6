/*
 * Small blocking client for the development server's own endpoints, with the two calls a simulated
 * payment needs. PlanOfHandOff and PayHandOff both wrap the host's method and argument in the same
 * JSON body through HandOffBody, post it with CallDevServer and turn the response into a plan or a
 * reason text. CallDevServer makes a client for each call and pumps it on the calling thread until
 * the response is there, so no state is left between calls.
 */
#include "app/DevServerCalls.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "core/Settings.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/Json.h"

namespace zephyl::app {

std::optional<std::string> BadDeviceId(const std::string& device) {
    const bool plain = !device.empty() && std::all_of(device.begin(), device.end(), [](char c) {
        // The cast matters: isalnum is undefined for a negative char, which a byte of non-ASCII
        // UTF-8 text can be. An empty name is refused too: "pad-1.b" passes, "pad 1" gets the
        // message.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
    });
    if (plain) return std::nullopt;
    return "a device is letters, digits, '-', '_' and '.', not \"" + device + "\"";
}

http::Response CallDevServer(const Settings& settings, const std::string& path,
                             const std::optional<std::string>& body) {
    http::CurlHttpClientOptions options;
    if (settings.CaFile) options.caFile = settings.CaFile->string();
    http::CurlHttpClient client(options);
    std::optional<http::Response> answer;
    http::Request request;
    request.url = settings.ServerAddress(path);
    if (body) {
        request.method = http::Request::Method::Post;
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = *body;
    }
    // The handler writes into a local by reference, so this function must not return before the
    // handler has run; the loop below sees to that.
    client.Send(std::move(request),
                [&answer](http::Response response) { answer = std::move(response); });
    // Whatever the response's state, it ends the wait, so callers must look at the state
    // themselves. The short sleep keeps the loop from spinning between pumps.
    while (!answer) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *answer;
}

namespace {

// What the development server is told of a hand-off: the host's method and its argument as the
// host got them.
std::string HandOffBody(const std::string& method, const std::string& argument) {
    json::Json body = json::Json::object();
    body["method"] = method;
    body["argument"] = argument;
    return json::Serialize(body);
}

}  // namespace

std::optional<OrderedPlan> PlanOfHandOff(const Settings& settings, const std::string& method,
                                         const std::string& argument) {
    const http::Response response =
        CallDevServer(settings, "/dev/order", HandOffBody(method, argument));
    // Completed alone is not enough, because an error status also arrives as a completed exchange;
    // both must hold before the body is read as a plan.
    if (response.state != http::Response::State::Completed || response.status != 200)
        return std::nullopt;
    const std::optional<json::Json> answer = json::Parse(response.body);
    OrderedPlan plan;
    // Each member name is paired with the field it fills. A body that does not parse, or one
    // member missing or not a string, drops the whole plan, so a caller never sees a half-filled
    // one: a numeric price gives nothing.
    for (auto [name, text] : {std::pair{"title", &plan.title}, std::pair{"price", &plan.price},
                              std::pair{"show_price", &plan.showPrice}}) {
        const json::Json* member = answer ? json::Member(*answer, name) : nullptr;
        if (!member || !member->is_string()) return std::nullopt;
        *text = member->get<std::string>();
    }
    return plan;
}

std::string PayHandOff(const Settings& settings, const std::string& method,
                       const std::string& argument) {
    const http::Response response =
        CallDevServer(settings, "/dev/pay", HandOffBody(method, argument));
    // Tested before the status so that a failed exchange is reported with its own error text. The
    // method goes into some of the messages below, the argument into none.
    if (response.state != http::Response::State::Completed)
        return "the development server did not answer: " + response.error;
    switch (response.status) {
        case 200:
            return "";
        case 404:
            return "the development server knows no order for this " + method + " hand-off";
        case 409:
            return "the order of this " + method + " hand-off is paid already";
        default:
            return "POST /dev/pay answered status " + std::to_string(response.status);
    }
}

}  // namespace zephyl::app
