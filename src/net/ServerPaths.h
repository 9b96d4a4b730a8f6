#pragma once

#include <string_view>

namespace zephyl {

// Server paths the app's core sends to; Settings::ServerAddress makes the request address.
struct ServerPath {
    static constexpr std::string_view loginDevice = "/account/api/v1/acc/login/device";
    static constexpr std::string_view loginOneClick = "/account/api/v1/acc/login/oneclick";
    static constexpr std::string_view loginMobilePhone = "/account/api/v1/acc/login/mobilephone";
    static constexpr std::string_view captchaObtain = "/account/api/v1/acc/captcha/obtain";
    static constexpr std::string_view userUpdate = "/account/api/v1/user/update";
    static constexpr std::string_view membershipStatus =
        "/applet/api/v1/trade/query/user_agreement";
    // The shop's catalogue (the server spells it so), its orders and the renewal cancellation.
    static constexpr std::string_view productQuery = "/applet/api/v1/trade/query/prodduction";
    static constexpr std::string_view placeAnOrder = "/applet/api/v1/trade/place_an_order";
    static constexpr std::string_view agreementUnsign = "/applet/api/v1/trade/agreement_unsign";
    // Never requested by the app: handed to the host's Alipay mini-program with an order.
    static constexpr std::string_view alipayJsTradePay = "/applet/api/v1/trade/alipay_js_trade_pay";
    static constexpr std::string_view alipayMiniOrderCreate =
        "/applet/api/v1/trade/alipay_mini_order_create";
    // The article catalogue: a category number or an article id follows each.
    static constexpr std::string_view articleList = "/applet/api/v1/rarebook/article/list/";
    static constexpr std::string_view articleView = "/applet/api/v1/rarebook/article/view/";
    static constexpr std::string_view createChatCompletion =
        "/aimodel/api/v1/capacity/create_chat_completion";

    ServerPath() = delete;
};

}  // namespace zephyl
