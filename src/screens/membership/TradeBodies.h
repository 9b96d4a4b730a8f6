#pragma once

#include <cstdint>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The request bodies of the trade service, member by member in wire order.

// The product query: {"mall_type": 0}.
json::Json ProductQueryBody();

// An order of a plan through a payment channel; `os_type` is always 1.
json::Json OrderBody(std::int32_t merchant_type, std::string_view product_id);

// The cancellation of a renewal agreement, from the membership record's `agreement_info`: both
// members by their text, so `merchant_type` is a JSON string even when the record holds a number.
json::Json CancellationBody(const json::Json& agreement_info);

}  // namespace zephyl
