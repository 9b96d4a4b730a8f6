#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The sorting record of one plan: its price and its product id.
struct JsonEntry {
    float value = 0;
    std::string productid;
};

// What a plan toggle shows: "Label", "price_1" and "price_2".
struct PlanTexts {
    std::string label;
    std::string price;
    std::string secondPrice;
};

// One plan of a channel, as the shop sorts and shows it.
struct ShopPlan {
    // The price of the channel's record of this id (the last one, when the server sent the id
    // twice in one channel) and the id as text.
    JsonEntry entry;
    // Read from the first record of the whole list with this id, whatever its channel.
    PlanTexts texts;
    // That first record carries `need_agree_protocol`, whatever its value.
    bool needsAgreement = false;
};

// The product list (the array the server sent) read once into each channel's plans, so that
// showing another channel reads no JSON: a list of 10,000 plans is 3 MiB of parsed JSON, whose
// parse and release cost more per plan the longer the list (the cache misses of its size).
//
// A channel is a `merchant_type` read as an integer; records without one belong to none. Within
// a channel a product id sent twice keeps its first place with the later record. Product ids of
// any scalar are used by their text.
class ShopPlanList {
public:
    // Nothing for anything but an array.
    static std::optional<ShopPlanList> Of(const json::Json& production);

    // The plans of `merchantType`, cheapest first, plans of equal price in the server's order;
    // none for a channel the list does not sell through.
    const std::vector<ShopPlan>& PlansOf(std::int32_t merchantType) const;

private:
    std::map<std::int32_t, std::vector<ShopPlan>> channels_;
};

// A plan's price as a number. The server sends numbers or numeric texts; a text that is not one,
// or that names no finite number ("NaN", "inf"), sorts after every price instead of passing for a
// free plan.
float PriceOf(const json::Json& record);

// The title, "￥ " and the price as received, and `show_price`.
PlanTexts PlanTextsOf(const json::Json& record);

}  // namespace zephyl
