#include "Catalogue.h"

#include <algorithm>
#include <array>

namespace zephyl::devserver {
namespace {

constexpr std::int32_t kAlipay = 1;
constexpr std::int32_t kWeChatPay = 2;

// Alipay's cheapest plan comes last and WeChat Pay's renewing plan carries the agreement flag, so
// the app's sorting and its consent rule both have something to show.
constexpr std::array kProducts = {
    Product{"zp-alipay-quarter", kAlipay, "季度会员", R"("58")", "约19.3元/月", false, false, 92,
            PaymentPath::AlipayCheckoutPage},
    Product{"zp-alipay-year", kAlipay, "年度会员", R"("168")", "约14元/月", false, false, 365,
            PaymentPath::AlipayApp},
    Product{"zp-alipay-renew", kAlipay, "连续包月", R"("19.9")", "次月19.9元续费", false, true, 31,
            PaymentPath::AlipayMiniProgram},
    Product{"zp-wechat-year", kWeChatPay, "年度会员", "158", "约13.2元/月", false, false, 365,
            PaymentPath::WeChatPay},
    Product{"zp-wechat-renew", kWeChatPay, "连续包月", "18.9", "次月18.9元续费", true, true, 31,
            PaymentPath::WeChatPay},
    Product{"zp-wechat-month", kWeChatPay, "月度会员", "25", "单月购买", false, false, 31,
            PaymentPath::WeChatPay},
};

}  // namespace

std::span<const Product> Catalogue() { return kProducts; }

const Product* FindProduct(std::string_view id) {
    const auto found = std::find_if(kProducts.begin(), kProducts.end(),
                                    [id](const Product& product) { return product.id == id; });
    return found == kProducts.end() ? nullptr : &*found;
}

}  // namespace zephyl::devserver
