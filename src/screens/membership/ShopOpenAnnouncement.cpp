/*
 * Dispatches EVENT_VIPPANEL_OPEN with no sender and no arguments when its view is first shown.
 */
#include "screens/membership/ShopOpenAnnouncement.h"

#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(ShopOpenAnnouncement)

void ShopOpenAnnouncement::OnFirstShow() {
    GameEventManager::instance->DispatchEvent(EventId::EVENT_VIPPANEL_OPEN, nullptr, nullptr);
}

}  // namespace zephyl
