#pragma once

#include <chrono>
#include <functional>

namespace zephyl::http {
class CurlHttpClient;
}

namespace zephyl::testing_support {

// Pumps the client as a main loop would until `done` holds; false when `limit` passes first.
bool PumpUntil(http::CurlHttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(15));

// Until every request sent has completed.
bool PumpUntilIdle(http::CurlHttpClient& client,
                   std::chrono::milliseconds limit = std::chrono::seconds(15));

}  // namespace zephyl::testing_support
