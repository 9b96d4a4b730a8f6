#pragma once

#include <string>

namespace zephyl {

class EventArgs;

// The text an event record carries, for flows and tests that watch the bus: the host's answer
// (`result`), the closed screen (`uipanel`), the finished exchange's address, "true" or "false"
// for the renewal answer; empty for a null record.
std::string EventRecordText(const EventArgs* args);

}  // namespace zephyl
