#pragma once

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
// to loopback peers only:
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
// Whether the request comes from this machine: the development endpoints answer nobody else.
bool FromLoopback(const httplib::Request& req);

void AddDevRoutes(httplib::Server& server, StateStore& store, ChatLog& chats,
                  FlowOverrides& overrides, TradeService& trade);

}  // namespace zephyl::devserver
