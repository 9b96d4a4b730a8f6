#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// What the shop hands the host for a placed order: the host method and its one argument.
struct HostHandOff {
    std::string method;
    std::string argument;
};

// What the shop knows when an order's reply arrives.
struct HandOffContext {
    // The two addresses the Alipay mini-program is given (never requested by the app).
    std::string tradePayUrl;
    std::string miniOrderCreateUrl;
    // The stored credential ("Bearer …"), none when nothing is stored.
    std::optional<std::string> authorization;
    std::string productId;          // the shop's chosen plan now
    std::int32_t merchantType = 1;  // the shop's channel now
};

// The hand-off for the `data` of a successful order reply, by the channel the order was *sent*
// with (1 Alipay, anything else WeChat Pay), or none when the reply lacks what its path needs:
// a member it reads, valid Base64 in `order_str`, a boolean `is_rent` when there is one, a "?" in
// an address order string, or, on the mini-program paths, a credential.
//
//   WeChat Pay            "wechatPayApp"   appId, partnerId, prepayId (decoded order_str),
//                                          nonceStr, timeStamp, sign
//   Alipay, scenario JS   "alipayMiniApp"  url (mini-order-create when is_rent), app_id, auth,
//                                          product_id, merchant_type
//   Alipay, address       "alipayMiniApp"  trade_no (from the first "?" on), app_id, url, auth,
//                                          product_id, merchant_type
//   Alipay, order string  "alipayV2"       the decoded order string itself
//
// `auth` is the credential without its first 7 characters ("Bearer ").
std::optional<HostHandOff> OrderHandOff(const json::Json& data, std::int32_t sentMerchantType,
                                        const HandOffContext& context);

}  // namespace zephyl
