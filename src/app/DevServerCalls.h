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

}  // namespace zephyl::app
