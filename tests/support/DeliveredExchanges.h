#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "core/HttpReceiveEventArgs.h"

namespace zephyl::engine {
class Engine;
}

namespace zephyl::testing_support {

// Listens on HTTPEVENT_RECEIVE and keeps every exchange delivered; can be told to fail on the
// next one, as a listener that cannot read an answer does.
class DeliveredExchanges final : public engine::Lifetime {
public:
    void Subscribe() {
        GameEventManager::instance->AddEventListener(EventId::HTTPEVENT_RECEIVE,
                                                     {this, &DeliveredExchanges::OnReceive});
    }

    void OnReceive(EventSender, const EventArgs* args) {
        got.push_back(dynamic_cast<const HttpReceiveEventArgs&>(*args).webData);
        if (failNext) {
            failNext = false;
            throw std::runtime_error("listener failed");
        }
    }

    // Steps the engine's frames in real time (see RunLoopUntil) until one more exchange is
    // delivered: that exchange, or null when none comes within `limit`.
    std::shared_ptr<WebData> WaitForNext(
        engine::Engine& engine, std::chrono::milliseconds limit = std::chrono::seconds(15),
        std::chrono::microseconds rest = std::chrono::milliseconds(1));
    // The same until `sent` is among the delivered exchanges, whatever else comes first; false
    // when it is not delivered within `limit`.
    bool WaitFor(engine::Engine& engine, const std::shared_ptr<WebData>& sent,
                 std::chrono::milliseconds limit = std::chrono::seconds(15));

    std::vector<std::shared_ptr<WebData>> got;
    bool failNext = false;
};

}  // namespace zephyl::testing_support
