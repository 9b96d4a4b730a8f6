#pragma once

#include <memory>

#include "core/EventArgs.h"
#include "net/WebData.h"

namespace zephyl {

// The record of HTTPEVENT_RECEIVE: one finished exchange.
class HttpReceiveEventArgs final : public EventArgs {
public:
    std::shared_ptr<WebData> webData;
};

}  // namespace zephyl
