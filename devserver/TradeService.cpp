/*
 * Sells the catalogue's products and simulates paying for them. PlaceOrder stores an unpaid order
 * and answers with payment data in the form its payment path needs. A later hand-off from the app
 * is traced back to that order by OrderOfHandOff, which PlanOfHandOff uses to describe the plan
 * and Pay uses to mark the order paid and extend the membership. For a renewing product Pay also
 * records an agreement, which Unsign matches and removes. The state shared between these calls is
 * in the StateStore, so an order must be placed before its hand-off can be resolved.
 */
#include "TradeService.h"

#include <string_view>

#include "Catalogue.h"
#include "Secrets.h"
#include "Sessions.h"
#include "StateStore.h"
#include "platform/crypto/Base64.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// 64-bit, so that multiplying it by a product's days is done in 64 bits too.
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::string_view kOrderPrefix = "ZP";
// With the two-letter prefix an order number has 20 characters, none of which needs escaping in a
// query string.
constexpr std::size_t kOrderDigits = 18;
// What the prepay ids of the simulated WeChat Pay start with; the order number follows.
constexpr std::string_view kPrepayPrefix = "wxprepay";
constexpr std::string_view kCheckoutAddress =
    "https://openapi.alipay.zephyl-dev.invalid/gateway.do";

std::string Base64Of(std::string_view text) {
    return crypto::Base64Encode(crypto::Bytes(text.begin(), text.end()));
}

// The price is parsed from its JSON text, so it keeps the JSON type the catalogue gives it. The
// agreement flag is present only when it applies, never as 0.
Json ProductRecord(const Product& product) {
    Json record = Json::object();
    record["product_id"] = std::string(product.id);
    record["merchant_type"] = product.merchantType;
    record["title"] = std::string(product.title);
    record["price"] = Json::parse(product.priceJson);
    record["show_price"] = std::string(product.showPrice);
    if (product.needAgreeProtocol) record["need_agree_protocol"] = 1;
    return record;
}

// The query of an order string or address: "a=1&b=2", with or without a leading "?".
std::optional<std::string> QueryValue(std::string_view query, std::string_view name) {
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // The size test keeps the index in range, and the '=' test keeps a longer name from
        // matching: looking for "a" in "ab=1&a=2" skips the first pair and gives "2". The value is
        // returned as it stands, without percent-decoding; "a=" gives an empty text, not nullopt.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// A missing member and one of another type both give nullopt, so callers need a single check.
std::optional<std::string> StringMember(const Json& object, std::string_view name) {
    const Json* member = json::Member(object, name);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

// Whatever carries the order number here must stay readable for OrderOfHandOff: the prefix before
// it in the WeChat Pay text and the name out_trade_no in the Alipay queries are what it looks for.
Json OrderReply(const Product& product, const std::string& outTradeNo, std::int64_t now) {
    Json data = Json::object();
    const std::string query =
        "out_trade_no=" + outTradeNo + "&product_id=" + std::string(product.id);
    switch (product.path) {
        case PaymentPath::WeChatPay:
            data["app_id"] = std::string(TradeService::kWeChatAppId);
            data["mch_id"] = std::string(TradeService::kWeChatMerchantId);
            data["nonce"] = RandomHex(16);
            data["ts"] = std::to_string(now);
            data["sign_str"] = Sha256Hex(outTradeNo);
            // Before Base64, order ZP123 reads "wxprepayZP123".
            data["order_str"] = Base64Of(std::string(kPrepayPrefix) + outTradeNo);
            break;
        case PaymentPath::AlipayMiniProgram:
            // This path passes on no order number, so its hand-off may have to be resolved by user
            // and product instead.
            data["scenarios"] = "JS";
            data["is_rent"] = product.renewing;
            data["app_id"] = std::string(TradeService::kAlipayAppId);
            break;
        case PaymentPath::AlipayCheckoutPage:
            data["app_id"] = std::string(TradeService::kAlipayAppId);
            data["order_str"] = Base64Of(std::string(kCheckoutAddress) + "?" + query);
            break;
        case PaymentPath::AlipayApp:
            data["app_id"] = std::string(TradeService::kAlipayAppId);
            data["order_str"] = Base64Of("app_id=" + std::string(TradeService::kAlipayAppId) +
                                         "&method=alipay.trade.app.pay&" + query +
                                         "&sign=" + Sha256Hex(outTradeNo));
            break;
    }
    return data;
}

}  // namespace

TradeService::TradeService(StateStore& store, Sessions& sessions, Clock clock)
    : store_(store), sessions_(sessions), clock_(std::move(clock)) {}

Answer TradeService::Products(std::optional<std::int64_t> userId) const {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    Json production = Json::array();
    for (const Product& product : Catalogue()) production.push_back(ProductRecord(product));
    Answer answer;
    answer.data["production"] = std::move(production);
    return answer;
}

Answer TradeService::PlaceOrder(std::optional<std::int64_t> userId, const Json& body) {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    const Json* type = json::Member(body, "merchant_type");
    const std::optional<std::string> productId = StringMember(body, "product_id");
    // Both optionals are dereferenced below, so this test has to come first.
    if (!type || !json::ReadInt32(*type) || !productId)
        return Failure(kAnswerBadBody, "merchant_type must be an integer, product_id a string");
    const Product* product = FindProduct(*productId);
    // The type sent must be the catalogue's for that product; a known id with another type is
    // refused and no order is stored.
    if (!product || product->merchantType != *json::ReadInt32(*type))
        return Failure(kAnswerUnknownProduct, "no such product for this merchant type");
    const Order order{std::string(kOrderPrefix) + RandomDigits(kOrderDigits), *userId,
                      std::string(product->id), product->merchantType, std::nullopt};
    // Stored before the answer is made, so that an order number the app receives can already be
    // found.
    store_.SaveOrder(order);
    Answer answer;
    answer.data = OrderReply(*product, order.outTradeNo, clock_());
    return answer;
}

// Both members are required as strings here, whereas PlaceOrder takes merchant_type as an integer.
Answer TradeService::Unsign(std::optional<std::int64_t> userId, const Json& body) {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    const std::optional<std::string> type = StringMember(body, "merchant_type");
    const std::optional<std::string> outTradeNo = StringMember(body, "out_trade_no");
    if (!type || !outTradeNo)
        return Failure(kAnswerBadBody, "merchant_type and out_trade_no must be strings");
    const User user = store_.LoadUser(*userId);
    const std::optional<Json> agreement =
        user.agreementInfo ? json::Parse(*user.agreementInfo) : std::nullopt;
    const Json* signedType = agreement ? json::Member(*agreement, "merchant_type") : nullptr;
    // Pay stores merchant_type as a number and the request sends text, so the two are compared as
    // text. A signedType that is not null implies that the agreement was parsed, which makes
    // dereferencing it on the next line valid. Both values must match, so an agreement replaced by
    // a later order's cannot be cancelled with the earlier number.
    if (!signedType || json::TextOf(*signedType) != *type ||
        StringMember(*agreement, "out_trade_no") != outTradeNo)
        return Failure(kAnswerNoAgreement, "no such renewal agreement");
    store_.RemoveAgreement(*userId);
    return Answer{};
}

// Finds the order number in what the app hands to a payment method. It expects the text already
// decoded from Base64, and a number it returns need not belong to a stored order: callers look it
// up themselves.
std::optional<std::string> TradeService::OrderOfHandOff(const std::string& method,
                                                        const std::string& argument) {
    // This argument is a query string, not JSON, so it is handled before the parse below.
    if (method == "alipayV2") return QueryValue(argument, "out_trade_no");
    const std::optional<Json> object = json::Parse(argument);
    if (!object || !object->is_object()) return std::nullopt;
    if (method == "wechatPayApp") {
        const std::optional<std::string> prepayId = StringMember(*object, "prepayId");
        if (!prepayId || !prepayId->starts_with(kPrepayPrefix)) return std::nullopt;
        // "wxprepayZP123" gives "ZP123".
        return prepayId->substr(kPrepayPrefix.size());
    }
    if (method != "alipayMiniApp") return std::nullopt;
    // When trade_no is present it decides alone: if it holds no out_trade_no the result is
    // nullopt, without trying the credential.
    if (const std::optional<std::string> tradeNo = StringMember(*object, "trade_no"))
        return QueryValue(*tradeNo, "out_trade_no");
    // The mini-program is given no order number: the credential names the user.
    const std::optional<std::string> auth = StringMember(*object, "auth");
    const std::optional<std::string> productId = StringMember(*object, "product_id");
    if (!auth || !productId) return std::nullopt;
    // The credential arrives bare, while Sessions hands it out and looks it up with "Bearer " in
    // front.
    const std::optional<Caller> caller = sessions_.Find("Bearer " + *auth);
    if (!caller) return std::nullopt;
    // Paid orders count too, so a repeated hand-off finds the same order and Pay can answer
    // AlreadyPaid.
    const std::optional<Order> order = store_.LatestOrder(caller->userId, *productId);
    return order ? std::optional(order->outTradeNo) : std::nullopt;
}

// Describes the plan without changing the order. The title is the catalogue's, not one a flow set.
// An unreadable argument, an unknown order and a product no longer in the catalogue all give
// nullopt.
std::optional<TradeService::OrderedPlan> TradeService::PlanOfHandOff(const std::string& method,
                                                                     const std::string& argument) {
    const std::optional<std::string> outTradeNo = OrderOfHandOff(method, argument);
    const std::optional<Order> order = outTradeNo ? store_.FindOrder(*outTradeNo) : std::nullopt;
    const Product* product = order ? FindProduct(order->productId) : nullptr;
    if (!product) return std::nullopt;
    return OrderedPlan{std::string(product->title), json::TextOf(Json::parse(product->priceJson)),
                       std::string(product->showPrice), order->paidAt.has_value()};
}

PaymentResult TradeService::Pay(const std::string& method, const std::string& argument) {
    PaymentResult result;
    const std::optional<std::string> outTradeNo = OrderOfHandOff(method, argument);
    // Without an order number the result goes back as constructed; from here on it carries the
    // number, even when no such order exists.
    if (!outTradeNo) return result;
    const std::optional<Order> order = store_.FindOrder(*outTradeNo);
    const Product* product = order ? FindProduct(order->productId) : nullptr;
    result.outTradeNo = *outTradeNo;
    if (!product) {
        result.outcome = PaymentResult::Outcome::NoSuchOrder;
        return result;
    }
    const std::int64_t now = clock_();
    std::optional<std::string> agreement;
    // These members are what Unsign later compares, so the names and the number type of
    // merchant_type must stay in step with it.
    if (product->renewing) {
        Json info = Json::object();
        info["merchant_type"] = order->merchantType;
        info["out_trade_no"] = order->outTradeNo;
        info["product_id"] = order->productId;
        info["sign_time"] = now;
        agreement = json::Serialize(info);
    }
    // PayOrder decides by itself whether the order is still unpaid, so two hand-offs of one order
    // extend the membership once. For a product of 30 days it adds 2,592,000 seconds: a membership
    // with 10 days left then ends 40 days from now.
    if (!store_.PayOrder(order->outTradeNo, now, product->days * kSecondsPerDay, agreement)) {
        result.outcome = PaymentResult::Outcome::AlreadyPaid;
        return result;
    }
    result.outcome = PaymentResult::Outcome::Paid;
    // The payment just made has set the membership end, so the optional holds a value. It is read
    // for the order's user, since a hand-off need not name one.
    result.expireTime = *store_.LoadUser(order->userId).expireTime;
    return result;
}

}  // namespace zephyl::devserver
