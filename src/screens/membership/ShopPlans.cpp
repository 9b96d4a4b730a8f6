#include "screens/membership/ShopPlans.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

namespace {

std::string TextOfMember(const Json& record, std::string_view name) {
    const Json* member = json::Member(record, name);
    return member ? json::TextOf(*member) : std::string();
}

}  // namespace

std::vector<GroupedPlan> GroupByMerchantType(const Json& production, std::int32_t merchant_type) {
    std::vector<GroupedPlan> grouped;
    if (!production.is_array()) return grouped;
    // Each id's place is kept aside, so a long list is grouped in one pass.
    std::unordered_map<std::string, std::size_t> placeOf;
    placeOf.reserve(production.size());
    for (const Json& record : production) {
        const Json* type = json::Member(record, "merchant_type");
        const std::optional<std::int32_t> value = type ? json::ReadInt32(*type) : std::nullopt;
        if (value != merchant_type) continue;
        std::string id = TextOfMember(record, "product_id");
        if (const auto found = placeOf.find(id); found != placeOf.end()) {
            grouped[found->second].record = &record;
            continue;
        }
        placeOf.emplace(id, grouped.size());
        grouped.push_back({std::move(id), &record});
    }
    return grouped;
}

const Json* FindProduct(const Json& production, const std::string& productid) {
    if (!production.is_array()) return nullptr;
    for (const Json& record : production)
        if (TextOfMember(record, "product_id") == productid) return &record;
    return nullptr;
}

float PriceOf(const Json& record) {
    const std::string text = TextOfMember(record, "price");
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes "nan" and "inf" as numbers; a plan priced so is no cheaper than one
    // priced "free", and NaN would leave the sort without an order.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::numeric_limits<float>::infinity();
    return value;
}

std::vector<JsonEntry> SortedEntries(const std::vector<GroupedPlan>& grouped) {
    // Prices and places are sorted, small and side by side, and the ids copied once in order.
    struct Priced {
        float price;
        std::size_t place;
    };
    std::vector<Priced> order;
    order.reserve(grouped.size());
    for (std::size_t i = 0; i < grouped.size(); ++i)
        order.push_back({PriceOf(*grouped[i].record), i});
    std::stable_sort(order.begin(), order.end(),
                     [](const Priced& a, const Priced& b) { return a.price < b.price; });
    std::vector<JsonEntry> entries;
    entries.reserve(order.size());
    for (const Priced& plan : order) entries.push_back({plan.price, grouped[plan.place].productid});
    return entries;
}

PlanTexts PlanTextsOf(const Json& record) {
    return {TextOfMember(record, "title"), "￥ " + TextOfMember(record, "price"),
            TextOfMember(record, "show_price")};
}

}  // namespace zephyl
