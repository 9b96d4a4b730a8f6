#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "AccountService.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {

class Sessions;
class StateStore;

// Non-zero `code` values of the trade answers, after the account service's.
enum TradeAnswerCode : std::int32_t {
    kAnswerUnknownProduct = 1007,
    kAnswerNoAgreement = 1008,
};

// The outcome of telling the simulated payment provider that a hand-off was paid.
struct PaymentResult {
    enum class Outcome { Paid, NoSuchOrder, AlreadyPaid, NotAHandOff };
    Outcome outcome = Outcome::NotAHandOff;
    std::string outTradeNo;
    std::int64_t expireTime = 0;
};

// The shop's side of the server: the catalogue, orders with a reply for each of the app's four
// ways of handing a payment to the host, the simulated payment provider, and the cancellation of
// renewal agreements. Nothing here is a real payment: ids, signatures and order strings are made
// up, and an order is paid only when the provider is told so (Pay).
class TradeService {
public:
    using Clock = AccountService::Clock;

    // The simulated provider's made-up application ids.
    static constexpr std::string_view kAlipayAppId = "2021000000000001";
    static constexpr std::string_view kWeChatAppId = "wxdev0000zephyl01";
    static constexpr std::string_view kWeChatMerchantId = "1900000109";

    TradeService(StateStore& store, Sessions& sessions, Clock clock);

    Answer Products(std::optional<std::int64_t> userId) const;
    Answer PlaceOrder(std::optional<std::int64_t> userId, const json::Json& body);
    Answer Unsign(std::optional<std::int64_t> userId, const json::Json& body);

    // What the host was handed (its method and argument) was paid. The order is found from the
    // hand-off itself: the prepay id, the order string's out_trade_no, the address's query, or,
    // for the mini-program, the credential and product it was given (the user's latest
    // order of that product, which a second hand-off of it finds paid). Paying gives the user the
    // plan's time and, for a renewing plan, its agreement.
    PaymentResult Pay(const std::string& method, const std::string& argument);

    // The plan of the order a hand-off is for, found as Pay finds it, so a payment app can say
    // what it is about to pay; none when the hand-off names no order the server placed.
    struct OrderedPlan {
        std::string title;
        std::string price;  // the amount, a numeric text whichever way the catalogue gives it
        std::string showPrice;
        bool paid = false;
    };
    std::optional<OrderedPlan> PlanOfHandOff(const std::string& method,
                                             const std::string& argument);

private:
    std::optional<std::string> OrderOfHandOff(const std::string& method,
                                              const std::string& argument);

    StateStore& store_;
    Sessions& sessions_;
    Clock clock_;
};

}  // namespace zephyl::devserver
