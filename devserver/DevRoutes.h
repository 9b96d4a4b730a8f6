#pragma once

#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace zephyl::devserver {

class ChatLog;
class StateStore;
class FlowOverrides;
class TradeService;

// Development helpers that are no part of the app's protocol (the app never calls them), served
// to the server's own machine only (DevRequestRefusal):
//   GET /dev/sms-code?phone=NUMBER      the last SMS code made for NUMBER, as plain text
//                                       (404: none)
//   GET /dev/profile-updates?device=ID  every profile update the user of device ID (its
//                                       android_id, else its gaid) sent, oldest first, as a JSON
//                                       array of {"cipher": "AES" or "RSA", "body": {...}}
//                                       (404: the device never signed in)
//   GET /dev/chat-completions?device=ID every chat-completion body the user of device ID sent
//                                       since the server started, oldest first, as a JSON array
//                                       of {"body": {...}} (404: the device never signed in)
//   POST /dev/chat-refusals?device=ID   the next chat completion of that user is answered with
//                                       code 2003 instead of replies (204; 404 as above)
//   POST /dev/titles?device=ID          {"title": "..."}: from now on every plan and article
//                                       that user is sent carries that title (204; 404 as above,
//                                       400 without a title)
//   POST /dev/corpus?device=ID          from now on the list of category 1 that user is sent
//                                       holds the article corpus instead (204; 404 as above)
//   POST /dev/pay                       the simulated payment provider is told that what the host
//                                       was handed, {"method": ..., "argument": ...} as the host
//                                       received it, was paid; answers {"out_trade_no": ...,
//                                       "expire_time": ...} (400: not a hand-off of an order,
//                                       404: no such order, 409: paid already)
// Why a development endpoint refuses the request, or none. They answer a loopback peer that names
// this server by its loopback address (Host 127.0.0.1:PORT or localhost:PORT, PORT the server's),
// and, when it sends an Origin, comes from that address too. A page in a browser on this machine
// is a loopback peer as well: a request of a page from elsewhere carries that page's Origin, and
// a page whose own name was made to point at 127.0.0.1 sends that name as Host.
std::optional<std::string> DevRequestRefusal(const httplib::Request& req);

void AddDevRoutes(httplib::Server& server, StateStore& store, ChatLog& chats,
                  FlowOverrides& overrides, TradeService& trade);

}  // namespace zephyl::devserver
