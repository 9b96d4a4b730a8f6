/*
 * Binds three shop paths to TradeService calls. Each handler turns the caller into an optional
 * user id and leaves refusing a missing one to the service.
 */
#include "TradeRoutes.h"

#include "EnvelopedEndpoints.h"
#include "FlowOverrides.h"
#include "TradeService.h"

namespace zephyl::devserver {

using json::Json;

void AddTradeRoutes(httplib::Server& server, TradeService& service, const FlowOverrides& overrides,
                    Sessions& sessions, const Envelope& envelope) {
    // The handlers hold references to the service and the overrides, so both must outlive the
    // server's use of them.
    const EnvelopedEndpoint endpoints[] = {
        {"/applet/api/v1/trade/query/prodduction", false,
         [&service, &overrides](const auto& caller, const Json&, bool) {
             Answer answer = service.Products(UserOf(caller));
             // A refused call carries no product list, and indexing a missing member would add one
             // to the answer.
             if (answer.data.contains("production"))
                 overrides.ApplyTitle(UserOf(caller), answer.data["production"]);
             return answer;
         }},
        {"/applet/api/v1/trade/place_an_order", false,
         [&service](const auto& caller, const Json& body, bool) {
             return service.PlaceOrder(UserOf(caller), body);
         }},
        {"/applet/api/v1/trade/agreement_unsign", false,
         [&service](const auto& caller, const Json& body, bool) {
             return service.Unsign(UserOf(caller), body);
         }},
    };
    AddEnvelopedEndpoints(server, endpoints, sessions, envelope);
}

}  // namespace zephyl::devserver
