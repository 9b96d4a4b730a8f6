/*
 * Buys memberships from a running dev server and checks what the account owns afterwards. One
 * client signs in and places an order; HandOff turns the answer into the method and argument that
 * the host would receive. A second client, which never signs in, passes that pair to /dev/order to
 * look at the order and to /dev/pay to pay for it. The outcome is then read back through the first
 * client's membership, so the two meet only in the server's state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AccountPaths.h"
#include "DevServerFixture.h"
#include "TradeService.h"
#include "platform/crypto/Base64.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// In seconds, the unit of now_ and expire_time: 86400.
constexpr std::int64_t kDay = 24 * 60 * 60;

// The order string arrives as Base64 in both channels; what it holds once decoded depends on the
// product.
std::string Decoded(const Json& data) {
    const crypto::Bytes bytes = crypto::Base64Decode(data.at("order_str").get<std::string>());
    return std::string(bytes.begin(), bytes.end());
}

class TradeTest : public DevServerFixture {
protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        StartServer();
        app_ = NewApp();
        ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
        payer_ = NewApp();
    }

    // Returns the answer's data, or a null value when there is none. A refused order is recorded
    // as a failure but does not stop the test here, since ASSERT cannot be used in a function that
    // returns a value.
    Json Order(const char* product, int merchantType) {
        const Exchange placed = app_->Post(
            kOrder, Json{{"merchant_type", merchantType}, {"product_id", product}, {"os_type", 1}});
        EXPECT_EQ(placed.Code(), 0) << product;
        return placed.answer.value("data", Json());
    }
    // What the host would have been handed for the reply, as the app builds it.
    std::pair<std::string, std::string> HandOff(const Json& data, const char* product) {
        // The shape of the answer picks the hand-off, in this order: a mch_id means WeChat, with
        // the decoded string as prepay ID; scenarios "JS" means the mini-program, which gets the
        // credential and product instead of an order string; the rest is told apart by the decoded
        // string itself.
        if (data.contains("mch_id"))
            return {"wechatPayApp",
                    json::Serialize(Json{{"appId", data["app_id"]}, {"prepayId", Decoded(data)}})};
        if (data.value("scenarios", "") == "JS")
            return {"alipayMiniApp", json::Serialize(Json{{"auth", app_->authorization.substr(7)},
                                                          {"product_id", product},
                                                          {"merchant_type", 1}})};
        const std::string order = Decoded(data);
        if (!order.starts_with("https")) return {"alipayV2", order};
        // An address is cut at its question mark, which is kept: one ending in "?a=1" gives the
        // trade_no "?a=1".
        return {"alipayMiniApp",
                json::Serialize(Json{{"trade_no", order.substr(order.find('?'))}})};
    }
    // Returns the bare HTTP status, since paying is judged by it: 200 when paid, 409 when paid
    // before, 404 or 400 when refused.
    int Pay(const std::pair<std::string, std::string>& handOff) {
        return payer_
            ->PostRaw(
                "/dev/pay",
                json::Serialize(Json{{"method", handOff.first}, {"argument", handOff.second}}), {})
            .status;
    }
    // What the payment sheet is told of the hand-off's order (POST /dev/order): the answer's
    // JSON, or its status when it is no 200.
    Json PlanOf(const std::pair<std::string, std::string>& handOff) {
        const Exchange answer = payer_->PostRaw(
            "/dev/order",
            json::Serialize(Json{{"method", handOff.first}, {"argument", handOff.second}}), {});
        // The status becomes a JSON number, so a caller can compare the result with 404 directly
        // or use is_object() to tell a plan from a refusal.
        if (answer.status != 200) return answer.status;
        return *json::Parse(answer.rawAnswer);
    }
    // Asks the server anew on each call, so it shows what the payer's requests changed in between.
    Json Membership() { return app_->Post(kMembership, Json()).answer.at("data"); }

    std::unique_ptr<AppLikeClient> app_;
    // The simulated payment app: a client outside the envelope, holding no key.
    std::unique_ptr<AppLikeClient> payer_;
};

TEST_F(TradeTest, TheCatalogueSellsThroughBothChannelsAndNeedsACredential) {
    const Exchange products = app_->Post(kProducts, Json{{"mall_type", 0}});
    ASSERT_EQ(products.Code(), 0);
    const Json& production = products.answer.at("data").at("production");
    // A set, so several products of one channel count once and the comparison below asks for
    // exactly the channels 1 and 2.
    std::set<int> channels;
    int flagged = 0;
    for (const Json& record : production) {
        channels.insert(record.at("merchant_type").get<int>());
        flagged += record.contains("need_agree_protocol") ? 1 : 0;
        for (const char* member : {"product_id", "title", "price", "show_price"})
            EXPECT_TRUE(record.contains(member)) << member;
    }
    EXPECT_EQ(channels, (std::set<int>{1, 2}));
    EXPECT_EQ(flagged, 1);

    // This client never signed in and so has no credential to show.
    auto stranger = NewApp();
    EXPECT_EQ(stranger->Post(kProducts, Json{{"mall_type", 0}}).Code(), kAnswerUnknownCredential);
    // A product of the other channel, or none, is no order.
    EXPECT_EQ(
        app_->Post(kOrder, Json{{"merchant_type", 2}, {"product_id", "zp-alipay-year"}}).Code(),
        kAnswerUnknownProduct);
    EXPECT_EQ(app_->Post(kOrder, Json{{"merchant_type", 1}, {"product_id", ""}}).Code(),
              kAnswerUnknownProduct);
}

TEST_F(TradeTest, EachPathsOrderIsPaidOnceWhenTheProviderIsTold) {
    struct Case {
        const char* product;
        int merchantType;
        std::int64_t days;
        bool renewing;
    };
    const Case cases[] = {
        {"zp-wechat-year", 2, 365, false},    // the amount is a number in the catalogue
        {"zp-alipay-quarter", 1, 92, false},  // an address order string
        {"zp-alipay-year", 1, 365, false},    // an app order string
        {"zp-alipay-renew", 1, 31, true},     // the mini-program, renting
    };
    // Membership time adds up over the cases because each payment extends the last expiry: 365
    // days after now_, then 457, 822 and finally 853.
    std::int64_t expected = now_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const Json data = Order(c.product, c.merchantType);
        if (std::string(c.product) == "zp-alipay-renew") {
            EXPECT_EQ(data.at("is_rent"), true);
        }
        const auto handOff = HandOff(data, c.product);
        const Json plan = PlanOf(handOff);
        // Must stop the test on a refusal, because the lookups below would throw on a plain status
        // number.
        ASSERT_TRUE(plan.is_object()) << plan;
        EXPECT_TRUE(plan.at("title").is_string());
        EXPECT_EQ(plan.at("paid"), false);
        EXPECT_EQ(Pay(handOff), 200);
        // The second payment is refused, and the expiry checked below has grown by a single term.
        EXPECT_EQ(Pay(handOff), 409);
        EXPECT_EQ(PlanOf(handOff).at("paid"), true);
        expected += c.days * kDay;
        const Json membership = Membership();
        EXPECT_EQ(membership.at("expire_time"), expected);
        // The renewing product stands last in the table, so the earlier cases run on an account
        // that has no agreement yet.
        EXPECT_EQ(membership.contains("agreement_info"), c.renewing);
    }
    // A new order for a product already bought starts unpaid again, and its plan gives the price
    // as a string although the catalogue holds a number.
    const auto wechat = HandOff(Order("zp-wechat-year", 2), "zp-wechat-year");
    EXPECT_EQ(PlanOf(wechat), Json::parse(R"({"title":"年度会员","price":"158",)"
                                          R"("show_price":"约13.2元/月","paid":false})"));
    // The order just placed was not paid, so the agreement found is still the one from the
    // renewing product in channel 1.
    const Json agreement = Membership().at("agreement_info");
    EXPECT_EQ(agreement.at("merchant_type"), 1);
    EXPECT_TRUE(agreement.at("out_trade_no").is_string());
}

TEST_F(TradeTest, ThePaymentEndpointRefusesWhatNoOrderWasHandedFor) {
    // An order number that was never given out is 404. The unknown prepayId, the unknown
    // credential and a body that is not JSON are 400.
    EXPECT_EQ(Pay({"alipayV2", "out_trade_no=ZP000"}), 404);
    EXPECT_EQ(Pay({"wechatPayApp", R"({"prepayId":"other"})"}), 400);
    EXPECT_EQ(Pay({"alipayMiniApp", R"({"auth":"unknown","product_id":"zp-alipay-renew"})"}), 400);
    EXPECT_EQ(payer_->PostRaw("/dev/pay", "not json", {}).status, 400);
    EXPECT_EQ(PlanOf({"alipayV2", "out_trade_no=ZP000"}), 404);
    EXPECT_EQ(payer_->PostRaw("/dev/order", "not json", {}).status, 400);
    // None of the refused payments added any membership time.
    EXPECT_FALSE(Membership().contains("expire_time"));
}

TEST_F(TradeTest, TheCancellationRemovesTheMatchingAgreementAndKeepsTheMembership) {
    const Json data = Order("zp-wechat-renew", 2);
    ASSERT_EQ(Pay(HandOff(data, "zp-wechat-renew")), 200);
    const Json agreement = Membership().at("agreement_info");
    ASSERT_EQ(agreement.at("merchant_type"), 2);
    const Json outTradeNo = agreement.at("out_trade_no");

    // Here merchant_type must be a string, unlike in an order, where it is a number: 2 is a bad
    // body even though channel and trade number are right.
    EXPECT_EQ(app_->Post(kUnsign, Json{{"merchant_type", 2}, {"out_trade_no", outTradeNo}}).Code(),
              kAnswerBadBody);
    // Both values must match the agreement: first the right trade number comes with the wrong
    // channel, then the right channel with an unknown number.
    EXPECT_EQ(
        app_->Post(kUnsign, Json{{"merchant_type", "1"}, {"out_trade_no", outTradeNo}}).Code(),
        kAnswerNoAgreement);
    EXPECT_EQ(app_->Post(kUnsign, Json{{"merchant_type", "2"}, {"out_trade_no", "ZP1"}}).Code(),
              kAnswerNoAgreement);
    EXPECT_EQ(
        app_->Post(kUnsign, Json{{"merchant_type", "2"}, {"out_trade_no", outTradeNo}}).Code(), 0);
    const Json membership = Membership();
    EXPECT_FALSE(membership.contains("agreement_info"));
    // Cancelling ends the renewal only; the 31 days already paid for stay.
    EXPECT_EQ(membership.at("expire_time"), now_ + 31 * kDay);
    EXPECT_EQ(
        app_->Post(kUnsign, Json{{"merchant_type", "2"}, {"out_trade_no", outTradeNo}}).Code(),
        kAnswerNoAgreement);
}

}  // namespace
}  // namespace zephyl::devserver
