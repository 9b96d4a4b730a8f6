/*
 * Removes each recorded handler from the bus, then empties the list, so clearing twice is
 * harmless.
 */
#include "core/BusSubscriptions.h"

namespace zephyl {

void BusSubscriptions::Clear() {
    if (GameEventManager* bus = GameEventManager::instance.Get())
        for (const Subscription& subscription : subscriptions_)
            bus->RemoveEventListener(subscription.eventId, subscription.handler);
    subscriptions_.clear();
}

}  // namespace zephyl
