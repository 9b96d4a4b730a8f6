/*
 * Turns the reply to a placed order into one call for the host, a method name and a string
 * argument. OrderHandOff picks a path by the sent channel and, for Alipay, by `scenarios` and the
 * form of the order string. Each path first reads what it needs and gives nothing if a part is
 * missing, so a half-filled argument is never handed on. Nothing is sent from here; the caller
 * passes the result to the host.
 */
#include "screens/membership/PaymentHandOff.h"

#include <string_view>

#include "bridge/HostMethods.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"
#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

namespace {

// The length of "Bearer ", which the host's mini-program does not want.
constexpr std::size_t kCredentialPrefixLength = 7;

// An absent member stays distinct from one whose text is empty: just the absent one stops a
// hand-off.
std::optional<std::string> Text(const Json& data, std::string_view name) {
    const Json* member = json::Member(data, name);
    if (!member) return std::nullopt;
    return json::TextOf(*member);
}

// `order_str` decoded from Base64 and read as UTF-8 text.
std::optional<std::string> DecodedOrderString(const Json& data) {
    const Json* member = json::Member(data, "order_str");
    if (!member) return std::nullopt;
    // Bad Base64 comes from the server's data, so it becomes "no hand-off"; other exceptions pass
    // through to the caller.
    try {
        const crypto::Bytes bytes = crypto::Base64Decode(json::TextOf(*member));
        return std::string(bytes.begin(), bytes.end());
    } catch (const crypto::Base64FormatError&) {
        return std::nullopt;
    }
}

std::optional<std::string> AuthOf(const HandOffContext& context) {
    // The length test keeps `substr` from throwing on a short credential. The prefix is cut by
    // length and not compared: "Bearer abc" gives "abc", and a text of exactly 7 characters gives
    // an empty `auth`.
    if (!context.authorization || context.authorization->size() < kCredentialPrefixLength)
        return std::nullopt;
    return context.authorization->substr(kCredentialPrefixLength);
}

HostHandOff Handed(std::string_view method, const Json& object) {
    return {std::string(method), json::Serialize(object)};
}

std::optional<HostHandOff> WeChatPay(const Json& data) {
    const std::optional<std::string> appId = Text(data, "app_id");
    const std::optional<std::string> partnerId = Text(data, "mch_id");
    const std::optional<std::string> nonce = Text(data, "nonce");
    const std::optional<std::string> timeStamp = Text(data, "ts");
    const std::optional<std::string> sign = Text(data, "sign_str");
    const std::optional<std::string> prepayId = DecodedOrderString(data);
    // All six values are required, so the dereferences below cannot meet an empty optional.
    if (!appId || !partnerId || !nonce || !timeStamp || !sign || !prepayId) return std::nullopt;
    Json object = Json::object();
    object["appId"] = *appId;
    object["partnerId"] = *partnerId;
    object["prepayId"] = *prepayId;
    object["nonceStr"] = *nonce;
    object["timeStamp"] = *timeStamp;
    object["sign"] = *sign;
    return Handed(HostMethod::wechatPayApp, object);
}

std::optional<HostHandOff> AlipayScenarioJs(const Json& data, const HandOffContext& context) {
    const std::optional<std::string> appId = Text(data, "app_id");
    const std::optional<std::string> auth = AuthOf(context);
    const Json* isRent = json::Member(data, "is_rent");
    // `is_rent` may be absent, which means the ordinary address, but one that is not a boolean,
    // such as 1 or "true", rejects the reply. This test also lets `get<bool>` below run without a
    // type error.
    if (!appId || !auth || (isRent && !isRent->is_boolean())) return std::nullopt;
    Json object = Json::object();
    object["url"] = context.tradePayUrl;
    object["app_id"] = *appId;
    object["auth"] = *auth;
    object["product_id"] = context.productId;
    object["merchant_type"] = context.merchantType;
    // A renting order goes to the other address, in the same place.
    if (isRent && isRent->get<bool>()) object["url"] = context.miniOrderCreateUrl;
    return Handed(HostMethod::alipayMiniApp, object);
}

std::optional<HostHandOff> AlipayOrderString(const Json& data, const HandOffContext& context) {
    const std::optional<std::string> order = DecodedOrderString(data);
    if (!order) return std::nullopt;
    // An order string that is not an address goes out whole, before the credential and `app_id`
    // are looked at, so this path works without either.
    if (!order->starts_with("https")) return HostHandOff{std::string(HostMethod::alipayV2), *order};
    const std::size_t query = order->find('?');
    const std::optional<std::string> appId = Text(data, "app_id");
    const std::optional<std::string> auth = AuthOf(context);
    if (query == std::string::npos || !appId || !auth) return std::nullopt;
    Json object = Json::object();
    // The "?" stays in: an address ending in "pay?a=1&b=2" gives the trade_no "?a=1&b=2".
    object["trade_no"] = order->substr(query);
    object["app_id"] = *appId;
    object["url"] = context.tradePayUrl;
    object["auth"] = *auth;
    object["product_id"] = context.productId;
    object["merchant_type"] = context.merchantType;
    return Handed(HostMethod::alipayMiniApp, object);
}

}  // namespace

std::optional<HostHandOff> OrderHandOff(const Json& data, std::int32_t sentMerchantType,
                                        const HandOffContext& context) {
    if (sentMerchantType != 1) return WeChatPay(data);
    // Without `scenarios` the optional is empty and unequal to "JS", so the order string decides.
    if (Text(data, "scenarios") == "JS") return AlipayScenarioJs(data, context);
    return AlipayOrderString(data, context);
}

}  // namespace zephyl
