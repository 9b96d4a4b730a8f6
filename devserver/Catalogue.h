#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zephyl::devserver {

// How an order of a product is to be paid, which decides the order reply: each of the app's four
// ways of handing a payment to the host has one product.
enum class PaymentPath {
    WeChatPay,           // WeChat Pay: a prepay id and the app's signing parameters
    AlipayMiniProgram,   // Alipay, scenario "JS": the mini-program, renting (is_rent)
    AlipayCheckoutPage,  // Alipay: an order string that is an address with a query
    AlipayApp,           // Alipay: an order string for the Alipay app
};

// One plan of the development server's own catalogue.
struct Product {
    std::string_view id;
    std::int32_t merchantType;  // 1 Alipay, 2 WeChat Pay
    std::string_view title;
    // The JSON text of the price: the real server sends numbers and numeric texts alike.
    std::string_view priceJson;
    std::string_view showPrice;
    bool needAgreeProtocol;
    // A renewing plan signs an agreement when paid, which the user can cancel.
    bool renewing;
    std::int64_t days;
    PaymentPath path;
};

// Every plan, in the order the product list sends them (deliberately not by price).
std::span<const Product> Catalogue();

// The plan with this id, or null.
const Product* FindProduct(std::string_view id);

}  // namespace zephyl::devserver
