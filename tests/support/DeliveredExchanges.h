#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "net/HttpReceiveEventArgs.h"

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

    std::vector<std::shared_ptr<WebData>> got;
    bool failNext = false;
};

}  // namespace zephyl::testing_support
