/*
 * Builds the JSON bodies of the product query, the order and the cancellation, each as a new
 * object that shares nothing with its inputs.
 */
#include "screens/membership/TradeBodies.h"

#include <string>

#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

Json ProductQueryBody() {
    Json body = Json::object();
    body["mall_type"] = 0;
    return body;
}

Json OrderBody(std::int32_t merchant_type, std::string_view product_id) {
    Json body = Json::object();
    body["merchant_type"] = merchant_type;
    body["product_id"] = std::string(product_id);
    body["os_type"] = 1;
    return body;
}

Json CancellationBody(const Json& agreement_info) {
    const auto text = [&agreement_info](std::string_view name) {
        const Json* member = json::Member(agreement_info, name);
        // A missing member becomes an empty string, so the body carries both names in either case.
        return member ? json::TextOf(*member) : std::string();
    };
    Json body = Json::object();
    body["merchant_type"] = text("merchant_type");
    body["out_trade_no"] = text("out_trade_no");
    return body;
}

}  // namespace zephyl
