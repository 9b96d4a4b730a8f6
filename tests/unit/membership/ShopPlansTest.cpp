/*
 * Checks how the shop turns the server's product records into plans: grouped by merchant type,
 * sorted by price, and shown with texts taken from the records. The tests build JSON arrays, pass
 * them to ShopPlanList::Of and read a channel's plans back with PlansOf. Odd input is part of the
 * contract here: duplicate ids, prices of mixed types and entries that are no records must not
 * upset the rest of the list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "screens/membership/ShopPlans.h"

namespace zephyl {
namespace {

using json::Json;

// The price is a Json value, so a case can pass a text, a number or null.
Json PricedPlan(const char* id, int merchantType, Json price) {
    return Json{{"product_id", id}, {"merchant_type", merchantType}, {"price", price}};
}

std::vector<std::string> Ids(const std::vector<ShopPlan>& plans) {
    std::vector<std::string> ids;
    for (const ShopPlan& plan : plans) ids.push_back(plan.entry.productid);
    return ids;
}

// Sorting uses the price of the channel's own record, while the texts and the agreement flag come
// from the first record with that id in the whole list.
TEST(ShopPlansTest, EachChannelHasItsOwnPlansAndAPlanShowsTheFirstRecordOfItsId) {
    Json flagged = Json{{"product_id", "w"}, {"merchant_type", 2}, {"title", "first"},
                        {"price", "5"},      {"show_price", "S"},  {"need_agree_protocol", false}};
    const Json production = Json::array({
        PricedPlan("b", 1, "30"),
        flagged,
        PricedPlan("a", 1, "10"),
        // Product ids of any scalar are used by their text; a merchant type that is no integer
        // belongs to no channel.
        Json{{"product_id", 7}, {"merchant_type", 1}, {"price", 1}},
        Json{{"product_id", "s"}, {"merchant_type", "1"}, {"price", 1}},
        // Sent twice in one channel: the first place, the later record's price.
        PricedPlan("b", 1, "5"),
        // The same id in another channel: sorted by its own price, shown as its first record.
        Json{{"product_id", "w"}, {"merchant_type", 1}, {"title", "later"}, {"price", "2"}},
        "not a record",
    });
    const std::optional<ShopPlanList> list = ShopPlanList::Of(production);
    ASSERT_TRUE(list);
    const std::vector<ShopPlan>& alipay = list->PlansOf(1);
    // The prices that count in channel 1 are 1 for "7", 2 for "w", 5 for "b" (its later record
    // replaces 30) and 10 for "a".
    EXPECT_EQ(Ids(alipay), (std::vector<std::string>{"7", "w", "b", "a"}));
    EXPECT_FLOAT_EQ(alipay[1].entry.value, 2);
    EXPECT_EQ(alipay[1].texts.label, "first");
    // The text shows 5, from the first record of "w" in channel 2, although this plan is sorted by
    // 2.
    EXPECT_EQ(alipay[1].texts.price, "￥ 5");
    // The first record of "w" carries need_agree_protocol with the value false and the plan still
    // needs agreement; the record of "7" has no such field and its plan does not.
    EXPECT_TRUE(alipay[1].needsAgreement);
    EXPECT_FALSE(alipay[0].needsAgreement);
    EXPECT_FLOAT_EQ(alipay[2].entry.value, 5);
    EXPECT_EQ(Ids(list->PlansOf(2)), (std::vector<std::string>{"w"}));
    EXPECT_TRUE(list->PlansOf(3).empty());

    // Null or an object gives no list at all, whereas an empty array gives a list without plans.
    EXPECT_FALSE(ShopPlanList::Of(Json()));
    EXPECT_FALSE(ShopPlanList::Of(Json{{"production", Json::array()}}));
    ASSERT_TRUE(ShopPlanList::Of(Json::array()));
    EXPECT_TRUE(ShopPlanList::Of(Json::array())->PlansOf(1).empty());
}

TEST(ShopPlansTest, PlansAreCheapestFirstAndEqualPricesKeepTheServersOrder) {
    struct Case {
        const char* what;
        Json production;
        std::vector<std::string> expected;
    };
    // Equal prices must stay in input order: "19.9", 19.9 and "19.90" compare as the same number,
    // giving x, y, z. The text "1e39" is beyond the largest float, about 3.4e38, so it goes last
    // with the other unusable prices.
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
        EXPECT_EQ(Ids(ShopPlanList::Of(c.production)->PlansOf(1)), c.expected);
    }
    EXPECT_FLOAT_EQ(ShopPlanList::Of(cases[1].production)->PlansOf(1)[0].entry.value, 5);
}

// The price text is not reformatted: "19.90" keeps its final zero, and the number 25 gets no
// decimals.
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
