#pragma once

#include <memory>

#include "core/EventArgs.h"
#include "core/WebData.h"

namespace zephyl {

// The record of HTTPEVENT_RECEIVE: one finished exchange.
class HttpReceiveEventArgs final : public EventArgs {
public:
    std::shared_ptr<WebData> webData;
};

}  // namespace zephyl
