#pragma once

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class Envelope;
class Sessions;
class FlowOverrides;
class TradeService;

// Puts the shop's endpoints (the product list, orders, the renewal cancellation) on the HTTP
// server behind the envelope (EnvelopedEndpoints.h). The plans carry the titles a flow gave
// the caller (`overrides`).
void AddTradeRoutes(httplib::Server& server, TradeService& service, const FlowOverrides& overrides,
                    Sessions& sessions, const Envelope& envelope);

}  // namespace zephyl::devserver
