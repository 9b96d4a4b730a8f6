/*
 * Sends both answers of the agreement screen down one path, which stores the answer, announces it
 * and closes the screen.
 */
#include "screens/membership/RenewalAgreementpanel.h"

#include <string>

#include "core/DataKeys.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(RenewalAgreementpanel)

void RenewalAgreementpanel::Answer(bool agreed) {
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_AGREEMENT), agreed ? "1" : "0",
                                    true, false);
    // The record lives on this stack frame, so listeners may use its pointer only while the
    // dispatch runs.
    EVENT_AGREEMENT_OP_Args args;
    args.is_agree = agreed;
    GameEventManager::instance->DispatchEvent(EventId::EVENT_AGREEMENT_OP, nullptr, &args);
    UIManager::instance->HideUI(kTypeName, false);
}

}  // namespace zephyl
