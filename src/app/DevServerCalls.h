#pragma once

#include <optional>
#include <string>

#include "platform/http/HttpClient.h"

namespace zephyl {
struct Settings;
}

namespace zephyl::app {

// Why the device identifier cannot be put into a development endpoint's query as it stands, if
// it cannot.
std::optional<std::string> BadDeviceId(const std::string& device);

// One request to the development server's own endpoints (no part of the app's protocol), at the
// address and with the CA of the app's settings, waited for here: the caller stands still
// meanwhile, as a tester reading the server's console would. A GET without `body`, a POST of the
// JSON text `body` otherwise.
http::Response CallDevServer(const Settings& settings, const std::string& path,
                             const std::optional<std::string>& body = std::nullopt);

// The simulated payment provider is told that the host's hand-off (`method`, `argument`) was
// paid (POST /dev/pay). Empty when it was; otherwise why not, without the argument, which holds
// order strings and, for the mini-program, the credential.
std::string PayHandOff(const Settings& settings, const std::string& method,
                       const std::string& argument);

// The plan of the order the hand-off is for, as the development server placed it (POST
// /dev/order): what a payment app shows before it pays. None when the server does not answer or
// knows no such order.
struct OrderedPlan {
    std::string title;
    std::string price;      // the amount in yuan, as text
    std::string showPrice;  // the plan's own note ("约14元/月")
};
std::optional<OrderedPlan> PlanOfHandOff(const Settings& settings, const std::string& method,
                                         const std::string& argument);

}  // namespace zephyl::app
