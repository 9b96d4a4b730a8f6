/*
 * Tests the record against six types in turn and returns the text of the first match. A null
 * record or one of another type matches none and gives an empty text; dynamic_cast accepts null,
 * so no check comes first.
 */
#include "core/EventRecordText.h"

#include "core/EventArgs.h"
#include "core/HttpReceiveEventArgs.h"

namespace zephyl {

std::string EventRecordText(const EventArgs* args) {
    if (auto* phone = dynamic_cast<const EVENT_GETPHONEINFOEventArgs*>(args)) return phone->result;
    if (auto* auth = dynamic_cast<const EVENT_ONEKEYLOGINAUTHEventArgs*>(args)) return auth->result;
    if (auto* oaid = dynamic_cast<const EVENT_GETOAID_CALLBACK_Args*>(args)) return oaid->result;
    if (auto* closed = dynamic_cast<const UIEVENT_CLOSE_UIEventArgs*>(args)) return closed->uipanel;
    if (auto* agreement = dynamic_cast<const EVENT_AGREEMENT_OP_Args*>(args))
        return agreement->is_agree ? "true" : "false";
    if (auto* http = dynamic_cast<const HttpReceiveEventArgs*>(args))
        return http->webData ? http->webData->url : "";
    return "";
}

}  // namespace zephyl
