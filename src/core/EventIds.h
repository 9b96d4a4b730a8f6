#pragma once

#include <array>
#include <string_view>

namespace zephyl {

// Every event identifier of the app. The records they carry are in EventArgs.h (and
// HttpReceiveEventArgs.h for the finished exchanges).
struct EventId {
    static constexpr std::string_view HTTPEVENT_RECEIVE = "HTTPEVENT_RECEIVE";
    static constexpr std::string_view EVENT_GETPHONEINFOSDKCALLBACK =
        "EVENT_GETPHONEINFOSDKCALLBACK";
    static constexpr std::string_view EVENT_ONEKEYLOGINAUTHSDKCALLBACK =
        "EVENT_ONEKEYLOGINAUTHSDKCALLBACK";
    static constexpr std::string_view EVENT_GETOAID_CALLBACK = "EVENT_GETOAID_CALLBACK";
    // The host asks for the membership shop; raised without a record, as its text is ignored.
    static constexpr std::string_view EVENT_OPENVIP_CALLBACK = "EVENT_OPENVIP_CALLBACK";
    static constexpr std::string_view EVENT_USERINFOUPDATE = "EVENT_USERINFOUPDATE";
    static constexpr std::string_view EVENT_USERCHARGEINFOUPDATE = "EVENT_USERCHARGEINFOUPDATE";
    static constexpr std::string_view EVENT_AGREEMENT_OP = "EVENT_AGREEMENT_OP";
    static constexpr std::string_view EVENT_VIPPANEL_OPEN = "EVENT_VIPPANEL_OPEN";
    static constexpr std::string_view UIEVENT_CLOSE_UI = "UIEVENT_CLOSE_UI";
    static constexpr std::string_view KEYBOARDSTATUS_CHANGE = "KEYBOARDSTATUS_CHANGE";

    // Deleted because the struct only serves as a scope for its constants.
    EventId() = delete;
};

inline constexpr std::array<std::string_view, 11> kAllEventIds = {
    EventId::HTTPEVENT_RECEIVE,
    EventId::EVENT_GETPHONEINFOSDKCALLBACK,
    EventId::EVENT_ONEKEYLOGINAUTHSDKCALLBACK,
    EventId::EVENT_GETOAID_CALLBACK,
    EventId::EVENT_OPENVIP_CALLBACK,
    EventId::EVENT_USERINFOUPDATE,
    EventId::EVENT_USERCHARGEINFOUPDATE,
    EventId::EVENT_AGREEMENT_OP,
    EventId::EVENT_VIPPANEL_OPEN,
    EventId::UIEVENT_CLOSE_UI,
    EventId::KEYBOARDSTATUS_CHANGE,
};

}  // namespace zephyl
