/*
 * Drives a CurlHttpClient on the calling thread, pumping about once a millisecond until a
 * condition holds or a steady-clock deadline passes.
 */
#include "PumpUntil.h"

#include <thread>

#include "platform/http/CurlHttpClient.h"

namespace zephyl::testing_support {

bool PumpUntil(http::CurlHttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds gives true without a
    // pump.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client.Pump();
    }
    return true;
}

bool PumpUntilIdle(http::CurlHttpClient& client, std::chrono::milliseconds limit) {
    return PumpUntil(
        client, [&] { return client.InFlight() == 0; }, limit);
}

}  // namespace zephyl::testing_support
