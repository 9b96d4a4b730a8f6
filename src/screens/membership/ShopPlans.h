#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The sorting record of one plan: its price and its product id.
struct JsonEntry {
    float value = 0;
    std::string productid;
};

// One plan of a channel: its product id as text and its record, which lives in the product list
// it was grouped from.
struct GroupedPlan {
    std::string productid;
    const json::Json* record = nullptr;
};

// The records of the product list (the array the server sent) whose `merchant_type`, read as an
// integer, is `merchant_type`, in the server's order; a product id sent twice keeps its first
// place with the later record. Anything but an array gives none; records without an integer
// `merchant_type` are passed over. Nothing is copied but the ids: the plans point into
// `production`.
std::vector<GroupedPlan> GroupByMerchantType(const json::Json& production,
                                             std::int32_t merchant_type);

// The first record of any merchant type whose `product_id` text is `productid`, or null.
const json::Json* FindProduct(const json::Json& production, const std::string& productid);

// A plan's price as a number. The server sends numbers or numeric texts; a text that is not one,
// or that names no finite number ("NaN", "inf"), sorts after every price instead of passing for a
// free plan.
float PriceOf(const json::Json& record);

// One entry per grouped record, sorted by price, cheapest first; plans of equal price keep the
// server's order.
std::vector<JsonEntry> SortedEntries(const std::vector<GroupedPlan>& grouped);

// What a plan toggle shows: "Label", "price_1" and "price_2".
struct PlanTexts {
    std::string label;
    std::string price;
    std::string secondPrice;
};
PlanTexts PlanTextsOf(const json::Json& record);

}  // namespace zephyl
