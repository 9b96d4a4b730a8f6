// The shop's work as its list of plans grows, before the plan toggles are filled. A product
// answer: the answer parsed, its list written out as the stored text and read into each
// channel's plans, cheapest first. A channel switch: the other channel's plans taken and the
// texts of the three plan toggles copied out, as the shop hands them to the toggles. 8 plans is
// what the development server sells.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "screens/membership/ShopPlans.h"

namespace {

using zephyl::json::Json;

constexpr std::size_t kPlanToggles = 3;

Json Plans(long count) {
    Json plans = Json::array();
    for (long i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        plans.push_back(Json{{"product_id", number},
                             {"merchant_type", 1 + i % 2},
                             {"title", number},
                             {"price", std::to_string(100 + (i * 7919) % 1000)},
                             {"show_price", "￥ 298"}});
    }
    return plans;
}

void Shop_ProductAnswer(benchmark::State& state) {
    const std::string answer = zephyl::json::Serialize(
        Json{{"code", 0}, {"data", Json{{"production", Plans(state.range(0))}}}});
    for (auto _ : state) {
        const Json parsed = zephyl::json::Parse(answer).value_or(Json());
        const Json& production = parsed["data"]["production"];
        benchmark::DoNotOptimize(zephyl::json::Serialize(production).size());
        benchmark::DoNotOptimize(zephyl::ShopPlanList::Of(production)->PlansOf(1).size());
    }
}
BENCHMARK(Shop_ProductAnswer)
    ->ArgName("plans")
    ->Arg(8)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void Shop_ChannelSwitch(benchmark::State& state) {
    const zephyl::ShopPlanList list = *zephyl::ShopPlanList::Of(Plans(state.range(0)));
    std::int32_t channel = 1;
    for (auto _ : state) {
        channel = 3 - channel;
        const std::vector<zephyl::ShopPlan>& plans = list.PlansOf(channel);
        benchmark::DoNotOptimize(plans.data());
        for (std::size_t i = 0; i < kPlanToggles && i < plans.size(); ++i) {
            zephyl::PlanTexts texts = plans[i].texts;
            benchmark::DoNotOptimize(texts);
        }
    }
}
BENCHMARK(Shop_ChannelSwitch)
    ->ArgName("plans")
    ->Arg(8)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
