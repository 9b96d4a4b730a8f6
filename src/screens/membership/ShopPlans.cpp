#include "screens/membership/ShopPlans.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

namespace {

std::string TextOfMember(const Json& record, std::string_view name) {
    const Json* member = json::Member(record, name);
    return member ? json::TextOf(*member) : std::string();
}

// The records of one channel by id, in the order their ids first came.
struct Grouping {
    std::unordered_map<std::string_view, std::size_t> placeOf;
    std::vector<std::size_t> recordAt;  // by place: the index of the id's last record
};

std::vector<ShopPlan> SortedPlans(const Json& production, const std::vector<std::string>& ids,
                                  const std::unordered_map<std::string_view, std::size_t>& firstOf,
                                  const Grouping& grouping) {
    // Prices and places are sorted, small and side by side, and each plan made once in order.
    struct Priced {
        float price;
        std::size_t record;
    };
    std::vector<Priced> order;
    order.reserve(grouping.recordAt.size());
    for (const std::size_t record : grouping.recordAt)
        order.push_back({PriceOf(production[record]), record});
    std::stable_sort(order.begin(), order.end(),
                     [](const Priced& a, const Priced& b) { return a.price < b.price; });
    std::vector<ShopPlan> plans;
    plans.reserve(order.size());
    for (const Priced& plan : order) {
        const std::string& id = ids[plan.record];
        const Json& shown = production[firstOf.at(id)];
        plans.push_back({{plan.price, id},
                         PlanTextsOf(shown),
                         json::Member(shown, "need_agree_protocol") != nullptr});
    }
    return plans;
}

}  // namespace

std::optional<ShopPlanList> ShopPlanList::Of(const Json& production) {
    if (!production.is_array()) return std::nullopt;
    // One pass over the list: every id's first record, and each channel's records by id. The
    // maps look at the ids in `ids`, which stays as it is while they live.
    std::vector<std::string> ids;
    ids.reserve(production.size());
    for (const Json& record : production) ids.push_back(TextOfMember(record, "product_id"));
    std::unordered_map<std::string_view, std::size_t> firstOf;
    firstOf.reserve(ids.size());
    std::map<std::int32_t, Grouping> groupings;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string_view id = ids[i];
        firstOf.try_emplace(id, i);
        const Json* type = json::Member(production[i], "merchant_type");
        const std::optional<std::int32_t> channel = type ? json::ReadInt32(*type) : std::nullopt;
        if (!channel) continue;
        Grouping& grouping = groupings[*channel];
        const auto [found, added] = grouping.placeOf.try_emplace(id, grouping.recordAt.size());
        if (added)
            grouping.recordAt.push_back(i);
        else
            grouping.recordAt[found->second] = i;
    }
    ShopPlanList list;
    for (const auto& [channel, grouping] : groupings)
        list.channels_.emplace(channel, SortedPlans(production, ids, firstOf, grouping));
    return list;
}

const std::vector<ShopPlan>& ShopPlanList::PlansOf(std::int32_t merchantType) const {
    static const std::vector<ShopPlan> none;
    const auto found = channels_.find(merchantType);
    return found == channels_.end() ? none : found->second;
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

PlanTexts PlanTextsOf(const Json& record) {
    std::string price = "￥ ";
    price += TextOfMember(record, "price");
    return {TextOfMember(record, "title"), std::move(price), TextOfMember(record, "show_price")};
}

}  // namespace zephyl
