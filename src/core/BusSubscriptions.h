#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/GameEventManager.h"

namespace zephyl {

// The bus subscriptions of one component, ended when the component is destroyed. Hold one as a
// member and add to it where the component starts listening:
//
//     subscriptions_.Add(EventId::HTTPEVENT_RECEIVE, this, &Vippanel::onHandle);
//
// No OnDestroy is needed to remove them, and none can be forgotten. Subscribing the same method
// to the same event again moves it to the end of the event's handlers, as the bus does.
class BusSubscriptions {
public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) = delete;
    BusSubscriptions& operator=(const BusSubscriptions&) = delete;
    ~BusSubscriptions() { Clear(); }

    template <class Owner>
    void Add(std::string_view eventId, Owner* owner,
             void (Owner::*method)(EventSender sender, const EventArgs* args)) {
        GameEventHandler handler(owner, method);
        GameEventManager::instance->AddEventListener(eventId, handler);
        subscriptions_.push_back({std::string(eventId), std::move(handler)});
    }

    // Ends every subscription made so far. The bus may be gone already when the whole app is
    // torn down; then there is nothing to remove.
    void Clear();

private:
    struct Subscription {
        std::string eventId;
        GameEventHandler handler;
    };

    std::vector<Subscription> subscriptions_;
};

}  // namespace zephyl
