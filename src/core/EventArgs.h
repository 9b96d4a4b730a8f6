#pragma once

#include <stdexcept>
#include <string>

namespace zephyl {

// The empty base of every event-argument record. Handlers receive a pointer to the base (null
// for events raised without a record) and cast to the record their event carries.
class EventArgs {
public:
    virtual ~EventArgs() = default;
};

// The record a handler's event carries. A missing or different record is a fault of the raiser,
// thrown as such, so the raise ends there instead of a handler reading the wrong record.
template <class Record>
const Record& RecordOf(const EventArgs* args) {
    const auto* record = dynamic_cast<const Record*>(args);
    if (!record) throw std::logic_error("an event came without its record");
    return *record;
}

// The host's phone information, its text unchanged.
class EVENT_GETPHONEINFOEventArgs final : public EventArgs {
public:
    std::string result;
};

// The host's one-key authorisation answer, its text unchanged.
class EVENT_ONEKEYLOGINAUTHEventArgs final : public EventArgs {
public:
    std::string result;
};

// The host's OAID answer, its text unchanged.
class EVENT_GETOAID_CALLBACK_Args final : public EventArgs {
public:
    std::string result;
};

// The user's answer to the renewal agreement: true when accepted.
class EVENT_AGREEMENT_OP_Args final : public EventArgs {
public:
    bool is_agree = false;
};

// The name of the screen that was closed.
class UIEVENT_CLOSE_UIEventArgs final : public EventArgs {
public:
    std::string uipanel;
};

// The article to show and the next one's id and list position. Passed by direct call from the
// article catalogue to the reader, never over the bus.
class EVENT_NOTIFYWEBVIEWLOADEventArgs final : public EventArgs {
public:
    std::string title;
    std::string neexid;
    std::string neexindex;
    std::string content;
};

}  // namespace zephyl
