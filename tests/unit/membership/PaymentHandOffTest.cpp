/*
 * Checks OrderHandOff, which turns an order reply into the host method to call and the one text to
 * pass to it, or into nothing if the reply or the context lacks something. The channel the order
 * was sent with picks the branch, and the reply's own members pick the path within it. One table
 * covers the paths that succeed, the other removes or spoils one needed value at a time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"
#include "screens/membership/PaymentHandOff.h"

namespace zephyl {
namespace {

using json::Json;

// Replies carry order_str in Base64. Encoding it here lets the tables show the plain text that the
// hand-off should contain.
std::string B64(const std::string& text) {
    return crypto::Base64Encode(crypto::Bytes(text.begin(), text.end()));
}

// The merchant type is 2 here while the Alipay rows are sent with 1. Their arguments still say
// "merchant_type":2, which shows that this member comes from the context and that only the sent
// value picks the channel.
HandOffContext Context() {
    HandOffContext context;
    context.tradePayUrl = "https://s.test/applet/api/v1/trade/alipay_js_trade_pay";
    context.miniOrderCreateUrl = "https://s.test/applet/api/v1/trade/alipay_mini_order_create";
    context.authorization = "Bearer tok123";
    context.productId = "p1";
    context.merchantType = 2;
    return context;
}

// A complete reply for the WeChat path. Its ts is a number, but the hand-off carries it as the
// text "1700000000".
Json WeChatReply() {
    return Json{{"app_id", "wxa"},  {"mch_id", "m1"},   {"nonce", "n1"},
                {"ts", 1700000000}, {"sign_str", "s1"}, {"order_str", B64("prepay-1")}};
}

// Takes the reply by value, so a row loses one member without touching any other reply.
Json Without(Json data, const char* member) {
    data.erase(member);
    return data;
}

// A sent value of 2 leads to WeChat Pay whatever the reply's scenario says. With 1, the "JS"
// scenario is handled first; otherwise the decoded order_str decides between an address for the
// mini app and an app order string.
TEST(PaymentHandOffTest, EachPathHandsItsTextByTheChannelTheOrderWentOutWith) {
    // The credential loses its "Bearer " prefix, so "Bearer tok123" is handed over as "tok123".
    // The argument is compared as text, so the order of its members counts.
    const std::string js =
        R"({"url":"https://s.test/applet/api/v1/trade/alipay_js_trade_pay","app_id":"ali",)"
        R"("auth":"tok123","product_id":"p1","merchant_type":2})";
    // Differs from js in the address alone; is_rent true selects the order-creating one.
    const std::string rent =
        R"({"url":"https://s.test/applet/api/v1/trade/alipay_mini_order_create","app_id":"ali",)"
        R"("auth":"tok123","product_id":"p1","merchant_type":2})";
    struct Case {
        const char* what;
        Json data;
        int sent;
        const char* method;
        std::string argument;
    };
    const Case cases[] = {
        {"WeChat Pay", WeChatReply(), 2, "wechatPayApp",
         R"({"appId":"wxa","partnerId":"m1","prepayId":"prepay-1","nonceStr":"n1",)"
         R"("timeStamp":"1700000000","sign":"s1"})"},
        {"a WeChat Pay order ignores the Alipay scenario",
         [] {
             Json data = WeChatReply();
             data["scenarios"] = "JS";
             return data;
         }(),
         2, "wechatPayApp",
         R"({"appId":"wxa","partnerId":"m1","prepayId":"prepay-1","nonceStr":"n1",)"
         R"("timeStamp":"1700000000","sign":"s1"})"},
        {"JS without is_rent", Json{{"scenarios", "JS"}, {"app_id", "ali"}}, 1, "alipayMiniApp",
         js},
        {"JS, is_rent false", Json{{"scenarios", "JS"}, {"app_id", "ali"}, {"is_rent", false}}, 1,
         "alipayMiniApp", js},
        {"JS, is_rent true: the other address in the same place",
         Json{{"scenarios", "JS"}, {"app_id", "ali"}, {"is_rent", true}}, 1, "alipayMiniApp", rent},
        {"an address: trade_no from the first question mark on",
         Json{{"app_id", "ali"}, {"order_str", B64("https://pay.test/go?a=1&b=?2")}}, 1,
         "alipayMiniApp",
         R"({"trade_no":"?a=1&b=?2","app_id":"ali",)"
         R"("url":"https://s.test/applet/api/v1/trade/alipay_js_trade_pay","auth":"tok123",)"
         R"("product_id":"p1","merchant_type":2})"},
        {"an app order string, handed as it is", Json{{"order_str", B64("app_id=1&sign=x?y")}}, 1,
         "alipayV2", "app_id=1&sign=x?y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<HostHandOff> handOff = OrderHandOff(c.data, c.sent, Context());
        // Ends the test before an empty result would be dereferenced below.
        ASSERT_TRUE(handOff);
        EXPECT_EQ(handOff->method, c.method);
        EXPECT_EQ(handOff->argument, c.argument);
    }
}

// Each row fails through a single defect, so a hand-off that appears points to the one check that
// let it through. Wrong types count as missing: is_rent must be a boolean, and 1 is refused.
TEST(PaymentHandOffTest, AReplyMissingWhatItsPathReadsHandsNothing) {
    HandOffContext noCredential = Context();
    // Removes the value altogether, which is a different case from a credential that is present
    // but too short.
    noCredential.authorization.reset();
    HandOffContext shortCredential = Context();
    // Only the six letters, with no space or token after them, so nothing is left once the prefix
    // is cut.
    shortCredential.authorization = "Bearer";
    struct Case {
        const char* what;
        Json data;
        int sent;
        HandOffContext context;
    };
    const Case cases[] = {
        {"WeChat Pay without app_id", Without(WeChatReply(), "app_id"), 2, Context()},
        {"WeChat Pay without mch_id", Without(WeChatReply(), "mch_id"), 2, Context()},
        {"WeChat Pay without nonce", Without(WeChatReply(), "nonce"), 2, Context()},
        {"WeChat Pay without ts", Without(WeChatReply(), "ts"), 2, Context()},
        {"WeChat Pay without sign_str", Without(WeChatReply(), "sign_str"), 2, Context()},
        {"WeChat Pay without order_str", Without(WeChatReply(), "order_str"), 2, Context()},
        {"order_str that is not Base64",
         [] {
             Json data = WeChatReply();
             data["order_str"] = "not base64!";
             return data;
         }(),
         2, Context()},
        {"JS without app_id", Json{{"scenarios", "JS"}}, 1, Context()},
        {"JS with is_rent not a boolean",
         Json{{"scenarios", "JS"}, {"app_id", "a"}, {"is_rent", 1}}, 1, Context()},
        {"JS without a credential", Json{{"scenarios", "JS"}, {"app_id", "a"}}, 1, noCredential},
        {"JS with a credential too short to cut", Json{{"scenarios", "JS"}, {"app_id", "a"}}, 1,
         shortCredential},
        {"Alipay without order_str", Json{{"app_id", "a"}}, 1, Context()},
        {"an address without a question mark",
         Json{{"app_id", "a"}, {"order_str", B64("https://pay.test/go")}}, 1, Context()},
        {"an address without app_id", Json{{"order_str", B64("https://pay.test/go?a")}}, 1,
         Context()},
        {"an address without a credential",
         Json{{"app_id", "a"}, {"order_str", B64("https://pay.test/go?a")}}, 1, noCredential},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is empty as a whole; no hand-off with blank members is produced.
        EXPECT_FALSE(OrderHandOff(c.data, c.sent, c.context));
    }
}

}  // namespace
}  // namespace zephyl
