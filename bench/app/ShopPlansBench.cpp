// The shop's work when the channel changes, as its list of plans grows: the stored list parsed,
// the channel's plans grouped by id and sorted by price (what a channel switch and a new list
// do before the plan toggles are filled). 8 plans is what the development server sells.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/Json.h"
#include "screens/membership/ShopPlans.h"

namespace {

using zephyl::json::Json;

std::string PlansText(long count) {
    Json plans = Json::array();
    for (long i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        plans.push_back(Json{{"product_id", number},
                             {"merchant_type", 1 + i % 2},
                             {"title", number},
                             {"price", std::to_string(100 + (i * 7919) % 1000)},
                             {"show_price", "￥ 298"}});
    }
    return zephyl::json::Serialize(plans);
}

void Shop_ChannelSwitch(benchmark::State& state) {
    const std::string stored = PlansText(state.range(0));
    for (auto _ : state) {
        const Json products = zephyl::json::Parse(stored).value_or(Json());
        benchmark::DoNotOptimize(
            zephyl::SortedEntries(zephyl::GroupByMerchantType(products, 2)).size());
    }
}
BENCHMARK(Shop_ChannelSwitch)
    ->ArgName("plans")
    ->Arg(8)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
