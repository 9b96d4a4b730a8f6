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

Json GroupByMerchantType(const Json& production, std::int32_t merchant_type) {
    Json grouped = Json::object();
    if (!production.is_array()) return grouped;
    // The object keeps its members in a list that it searches by key, so each id's place is
    // kept aside: a long list is grouped in one pass rather than one search per plan.
    Json::object_t& members = grouped.get_ref<Json::object_t&>();
    std::unordered_map<std::string, std::size_t> placeOf;
    for (const Json& record : production) {
        const Json* type = json::Member(record, "merchant_type");
        const std::optional<std::int32_t> value = type ? json::ReadInt32(*type) : std::nullopt;
        if (value != merchant_type) continue;
        std::string id = TextOfMember(record, "product_id");
        if (const auto found = placeOf.find(id); found != placeOf.end()) {
            (members.begin() + static_cast<std::ptrdiff_t>(found->second))->second = record;
            continue;
        }
        placeOf.emplace(id, members.size());
        members.emplace_back(std::move(id), record);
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

std::vector<JsonEntry> SortedEntries(const Json& grouped) {
    std::vector<JsonEntry> entries;
    for (auto it = grouped.begin(); it != grouped.end(); ++it)
        entries.push_back({PriceOf(it.value()), it.key()});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const JsonEntry& a, const JsonEntry& b) { return a.value < b.value; });
    return entries;
}

PlanTexts PlanTextsOf(const Json& record) {
    return {TextOfMember(record, "title"), "￥ " + TextOfMember(record, "price"),
            TextOfMember(record, "show_price")};
}

}  // namespace zephyl
