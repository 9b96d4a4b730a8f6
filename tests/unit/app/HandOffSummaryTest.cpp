/*
 * Checks how SummariseHandOff turns a payment app's name and its raw hand-off text, JSON or query
 * string, into a display name and one line per parameter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HandOffSummary.h"

namespace zephyl::app {
namespace {

using Lines = std::vector<std::string>;

TEST(HandOffSummaryTest, ShowsEachParameterButNeverTheCredential) {
    const HandOffSummary mini = SummariseHandOff(
        "alipayMiniApp", R"({"url":"https://s/x","app_id":"a1","auth":"secret-token",)"
                         R"("product_id":"p","merchant_type":1})");
    EXPECT_EQ(mini.payApp, "支付宝小程序");
    // Parameters keep their order in the text. The auth value becomes six bullets although it has
    // twelve characters, so the mask does not tell its length.
    EXPECT_EQ(mini.lines, (Lines{"url: https://s/x", "app_id: a1", "auth: ••••••", "product_id: p",
                                 "merchant_type: 1"}));
    for (const std::string& line : mini.lines)
        EXPECT_EQ(line.find("secret-token"), std::string::npos);

    const HandOffSummary app = SummariseHandOff("alipayV2", "app_id=1&out_trade_no=ZP9&sign");
    EXPECT_EQ(app.payApp, "支付宝");
    // The last pair has no equals sign, so it shows as its bare name.
    EXPECT_EQ(app.lines, (Lines{"app_id: 1", "out_trade_no: ZP9", "sign"}));

    EXPECT_EQ(SummariseHandOff("wechatPayApp", R"({"prepayId":"wx1"})").lines,
              (Lines{"prepayId: wx1"}));
}

}  // namespace
}  // namespace zephyl::app
