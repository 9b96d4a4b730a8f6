#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "screens/membership/ShopPlans.h"

namespace zephyl {
namespace {

using json::Json;

Json PricedPlan(const char* id, int merchantType, Json price) {
    return Json{{"product_id", id}, {"merchant_type", merchantType}, {"price", price}};
}

std::vector<std::string> Ids(const std::vector<JsonEntry>& entries) {
    std::vector<std::string> ids;
    for (const JsonEntry& entry : entries) ids.push_back(entry.productid);
    return ids;
}

TEST(ShopPlansTest, GroupingKeepsTheServersOrderOfOneMerchantType) {
    const Json production = Json::array({
        PricedPlan("b", 1, "30"),
        PricedPlan("w", 2, "5"),
        PricedPlan("a", 1, "10"),
        // Product ids of any scalar are used by their text; a merchant type that is no integer
        // belongs to no channel.
        Json{{"product_id", 7}, {"merchant_type", 1}, {"price", 1}},
        Json{{"product_id", "s"}, {"merchant_type", "1"}, {"price", 1}},
        // Sent twice: the first place, the later record.
        PricedPlan("b", 1, "25"),
    });
    const std::vector<GroupedPlan> alipay = GroupByMerchantType(production, 1);
    std::vector<std::string> keys;
    for (const GroupedPlan& plan : alipay) keys.push_back(plan.productid);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "7"}));
    EXPECT_EQ(alipay[1].record, &production[2]);
    EXPECT_EQ(alipay[0].record, &production[5]);
    EXPECT_EQ(GroupByMerchantType(production, 2).size(), 1u);
    EXPECT_TRUE(GroupByMerchantType(Json(), 1).empty());
    EXPECT_EQ(FindProduct(production, "w"), &production[1]);
    EXPECT_EQ(FindProduct(production, "7"), &production[3]);
    EXPECT_EQ(FindProduct(production, "none"), nullptr);
}

TEST(ShopPlansTest, EntriesAreCheapestFirstAndEqualPricesKeepTheServersOrder) {
    struct Case {
        const char* what;
        Json production;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"by price",
         Json::array(
             {PricedPlan("30", 1, "30"), PricedPlan("10", 1, "10"), PricedPlan("20", 1, "20")}),
         {"10", "20", "30"}},
        {"equal prices, numbers and texts alike",
         Json::array({PricedPlan("x", 1, "19.9"), PricedPlan("cheap", 1, 5),
                      PricedPlan("y", 1, 19.9), PricedPlan("z", 1, "19.90")}),
         {"cheap", "x", "y", "z"}},
        {"a price that is no number goes last, not first",
         Json::array({PricedPlan("odd", 1, "free"), PricedPlan("none", 1, Json()),
                      PricedPlan("paid", 1, "168")}),
         {"paid", "odd", "none"}},
        // from_chars reads these as floats; NaN would also break the ordering the sort needs.
        {"a price that is not finite goes last as well",
         Json::array({PricedPlan("nan", 1, "NaN"), PricedPlan("inf", 1, "inf"),
                      PricedPlan("paid", 1, "168"), PricedPlan("-inf", 1, "-infinity"),
                      PricedPlan("-nan", 1, "-nan"), PricedPlan("huge", 1, "1e39"),
                      PricedPlan("free", 1, "0")}),
         {"free", "paid", "nan", "inf", "-inf", "-nan", "huge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ids(SortedEntries(GroupByMerchantType(c.production, 1))), c.expected);
    }
    EXPECT_FLOAT_EQ(SortedEntries(GroupByMerchantType(cases[1].production, 1))[0].value, 5);
}

TEST(ShopPlansTest, APlanShowsItsPriceAsReceived) {
    const PlanTexts texts =
        PlanTextsOf(Json{{"title", "连续包月"}, {"price", "19.90"}, {"show_price", "次月19.9元"}});
    EXPECT_EQ(texts.label, "连续包月");
    EXPECT_EQ(texts.price, "￥ 19.90");
    EXPECT_EQ(texts.secondPrice, "次月19.9元");
    EXPECT_EQ(PlanTextsOf(Json{{"price", 25}}).price, "￥ 25");
}

}  // namespace
}  // namespace zephyl
