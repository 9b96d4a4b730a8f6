#pragma once

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class Envelope;
class Sessions;
class TradeService;

// Puts the shop's endpoints (the product list, orders, the renewal cancellation) on the HTTP
// server behind the envelope (EnvelopedEndpoints.h).
void AddTradeRoutes(httplib::Server& server, TradeService& service, Sessions& sessions,
                    const Envelope& envelope);

}  // namespace zephyl::devserver
