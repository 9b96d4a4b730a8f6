/*
 * Serves the /dev/ endpoints, through which a flow looks into the server's state and steers its
 * later answers. Each route is wrapped so that DevRequestRefusal runs first, and a refused request
 * gets 403 before its handler touches anything. Most handlers then turn `?device=` into a user id
 * through the StateStore, answer 404 when there is none, and read or change what the store, the
 * ChatLog or the FlowOverrides hold for that user. The two payment handlers take a hand-off in the
 * body instead and leave judging it to the TradeService.
 */
#include "DevRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "ChatLog.h"
#include "FlowOverrides.h"
#include "StateStore.h"
#include "TradeService.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {
namespace {

// Returns nothing, so that a handler can refuse and leave in one statement. `reason` is copied
// into the answer, so it need only live until the call returns.
void Refuse(httplib::Response& res, int status, const char* reason) {
    res.status = status;
    res.set_content(std::string(reason) + "\n", "text/plain");
}

void ServeSmsCode(StateStore& store, const httplib::Request& req, httplib::Response& res) {
    // A request without `phone` is looked up as empty text, so it ends in the same 404 as an
    // unknown number unless the store has a code under that key.
    const std::optional<std::string> code = store.LastSmsCode(req.get_param_value("phone"));
    if (!code) return Refuse(res, 404, "no SMS code for this number");
    res.set_content(*code, "text/plain");
}

void ServeProfileUpdates(StateStore& store, const httplib::Request& req, httplib::Response& res) {
    const std::optional<std::int64_t> user =
        store.KnownUserForDevice(req.get_param_value("device"));
    if (!user) return Refuse(res, 404, "no user for this device");
    json::Json updates = json::Json::array();
    for (const LoggedUpdate& update : store.ProfileUpdates(*user)) {
        json::Json entry = json::Json::object();
        entry["cipher"] = update.withAes ? "AES" : "RSA";
        // A body that does not parse becomes a default Json value, so its entry keeps its place
        // and the array stays as long as the store's list.
        entry["body"] = json::Parse(update.body).value_or(json::Json());
        updates.push_back(std::move(entry));
    }
    res.set_content(json::Serialize(updates), "application/json");
}

void ServeChatCompletions(StateStore& store, const ChatLog& chats, const httplib::Request& req,
                          httplib::Response& res) {
    const std::optional<std::int64_t> user =
        store.KnownUserForDevice(req.get_param_value("device"));
    if (!user) return Refuse(res, 404, "no user for this device");
    json::Json bodies = json::Json::array();
    // The braces hold one name and its value, which makes each element an object with the member
    // "body". As with profile updates, a body that does not parse still gets its element.
    for (const std::string& body : chats.Of(*user))
        bodies.push_back(json::Json{{"body", json::Parse(body).value_or(json::Json())}});
    res.set_content(json::Serialize(bodies), "application/json");
}

// For an endpoint that changes something for the user of `?device=`: 204 once done, 404 for a
// device that never signed in.
template <class Change>
void ChangeForUser(StateStore& store, const httplib::Request& req, httplib::Response& res,
                   Change change) {
    const std::optional<std::int64_t> user =
        store.KnownUserForDevice(req.get_param_value("device"));
    if (!user) return Refuse(res, 404, "no user for this device");
    // Runs before this function returns, which is why the callers' lambdas may capture by
    // reference. The 204 is set afterwards, so a change that throws is not reported as done.
    change(*user);
    res.status = 204;
}

void RefuseNextChat(StateStore& store, ChatLog& chats, const httplib::Request& req,
                    httplib::Response& res) {
    // Only the user matters here; a body sent along is ignored.
    ChangeForUser(store, req, res, [&chats](std::int64_t user) { chats.RefuseNext(user); });
}

// For an endpoint that sets something of the user of `?device=` from a body {"<member>": "..."}:
// the user and the text, or none when a 404 or 400 has been answered.
std::optional<std::pair<std::int64_t, std::string>> UserAndText(StateStore& store,
                                                                const httplib::Request& req,
                                                                httplib::Response& res,
                                                                const std::string& member) {
    // The device is checked before the body, so an unknown device with a malformed body gets 404,
    // not 400.
    const std::optional<std::int64_t> user =
        store.KnownUserForDevice(req.get_param_value("device"));
    if (!user) {
        Refuse(res, 404, "no user for this device");
        return std::nullopt;
    }
    const std::optional<json::Json> body = json::Parse(req.body);
    // A body that is not JSON is treated like one without the member: both leave `text` null and
    // end in the 400 below.
    const json::Json* text = body ? json::Member(*body, member) : nullptr;
    // The order matters: the type is tested before the text is taken out. For the member "title",
    // {"title": 5} and {"title": ""} are both refused.
    if (!text || !text->is_string() || text->get<std::string>().empty()) {
        // Held in a named string, since Refuse takes a pointer into it. For "title" the client
        // reads: the body is {"title": "..."}, not empty.
        const std::string reason = "the body is {\"" + member + "\": \"...\"}, not empty";
        Refuse(res, 400, reason.c_str());
        return std::nullopt;
    }
    // The text is returned as a copy, because the parsed body ends with this function.
    return std::pair{*user, text->get<std::string>()};
}

// The body is {"content": "..."}: the one reply of the user's next chat completion.
void ReplyNextChat(StateStore& store, ChatLog& chats, const httplib::Request& req,
                   httplib::Response& res) {
    // No value means UserAndText has already written the refusal into `res`, so nothing may be set
    // after it.
    if (auto reply = UserAndText(store, req, res, "content")) {
        chats.ReplyNext(reply->first, std::move(reply->second));
        res.status = 204;
    }
}

// The body is {"title": "..."}: the title of every plan and article the user is sent from now.
void RetitleForUser(StateStore& store, FlowOverrides& overrides, const httplib::Request& req,
                    httplib::Response& res) {
    if (auto title = UserAndText(store, req, res, "title")) {
        overrides.SetTitle(title->first, std::move(title->second));
        res.status = 204;
    }
}

// The user's article lists show the corpus from now on.
void ShowCorpusToUser(StateStore& store, FlowOverrides& overrides, const httplib::Request& req,
                      httplib::Response& res) {
    ChangeForUser(store, req, res, [&overrides](std::int64_t user) { overrides.ShowCorpus(user); });
}

// `?count=N`: the user's article lists are N long from now on (their articles repeated).
void LengthenListsOfUser(StateStore& store, FlowOverrides& overrides, const httplib::Request& req,
                         httplib::Response& res) {
    const std::string text = req.get_param_value("count");
    std::size_t count = 0;
    // from_chars stops at the first character it cannot use: "12x" yields 12 with `end` at the x,
    // which is why `end` is checked too. A missing count, "-5" and a number too large for size_t
    // come back as errors, and "0" is caught by its value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || end != text.data() + text.size() || count == 0 ||
        count > FlowOverrides::kMaxListLength)
        return Refuse(res, 400, "count is a number from 1 to 100000");
    // The count has been checked by now, so a bad count gets 400 even for an unknown device. The
    // range check also keeps a request from asking for lists of unbounded length.
    ChangeForUser(store, req, res, [&overrides, length = count](std::int64_t user) {
        overrides.SetListLength(user, length);
    });
}

// The body is {"nickname": "..."}.
void NameUser(StateStore& store, const httplib::Request& req, httplib::Response& res) {
    if (const auto nickname = UserAndText(store, req, res, "nickname")) {
        // The nickname goes to the StateStore itself, whereas a title is set in the FlowOverrides.
        store.SetNickname(nickname->first, nickname->second);
        res.status = 204;
    }
}

// A flow cannot know a user's account id otherwise: users are numbered as they come, from every
// flow against the same server.
void ServeAccountId(StateStore& store, const httplib::Request& req, httplib::Response& res) {
    const std::optional<std::int64_t> user =
        store.KnownUserForDevice(req.get_param_value("device"));
    if (!user) return Refuse(res, 404, "no user for this device");
    // LoadUser is asked only for an id the store has just given out for this device.
    res.set_content(store.LoadUser(*user).accountId, "text/plain");
}

// A hand-off as the host got it, its method and argument, from a request's body; none (and a
// 400 answered) when the body is not one. It carries the credential for the mini-program: it is
// neither logged nor kept.
struct HandOff {
    std::string method;
    std::string argument;
};
// Checks the shape only: both members must be there and be strings. Whether they name an order is
// for the TradeService to say, and empty strings pass here.
std::optional<HandOff> HandOffOf(const httplib::Request& req, httplib::Response& res) {
    const std::optional<json::Json> body = json::Parse(req.body);
    const json::Json* method = body ? json::Member(*body, "method") : nullptr;
    const json::Json* argument = body ? json::Member(*body, "argument") : nullptr;
    if (method && method->is_string() && argument && argument->is_string())
        return HandOff{method->get<std::string>(), argument->get<std::string>()};
    // The answer is a fixed text that repeats nothing of the body, since the body may hold the
    // credential.
    Refuse(res, 400, "the body is {\"method\": ..., \"argument\": ...}");
    return std::nullopt;
}

void ServePayment(TradeService& trade, const httplib::Request& req, httplib::Response& res) {
    const std::optional<HandOff> handOff = HandOffOf(req, res);
    // The 400 has been answered already.
    if (!handOff) return;
    const PaymentResult paid = trade.Pay(handOff->method, handOff->argument);
    // Every outcome but Paid answers and returns inside the switch. An outcome added to the enum
    // needs its own case, or it would fall through to the answer for a paid order.
    switch (paid.outcome) {
        case PaymentResult::Outcome::NotAHandOff:
            return Refuse(res, 400, "not the hand-off of an order");
        case PaymentResult::Outcome::NoSuchOrder:
            return Refuse(res, 404, "no such order");
        case PaymentResult::Outcome::AlreadyPaid:
            return Refuse(res, 409, "the order is paid already");
        case PaymentResult::Outcome::Paid:
            break;
    }
    json::Json answer = json::Json::object();
    answer["out_trade_no"] = paid.outTradeNo;
    answer["expire_time"] = paid.expireTime;
    res.set_content(json::Serialize(answer), "application/json");
}

// The plan of the order a hand-off is for, as the window's payment sheet shows it.
void ServeOrderedPlan(TradeService& trade, const httplib::Request& req, httplib::Response& res) {
    const std::optional<HandOff> handOff = HandOffOf(req, res);
    if (!handOff) return;
    const std::optional<TradeService::OrderedPlan> plan =
        trade.PlanOfHandOff(handOff->method, handOff->argument);
    // A hand-off that yields no plan gets 404 whatever the cause, while ServePayment tells one
    // that is not an order's (400) from an unknown order (404).
    if (!plan) return Refuse(res, 404, "no such order");
    json::Json answer = json::Json::object();
    answer["title"] = plan->title;
    answer["price"] = plan->price;
    answer["show_price"] = plan->showPrice;
    answer["paid"] = plan->paid;
    res.set_content(json::Serialize(answer), "application/json");
}

// Wraps a handler so that only the server's own machine reaches it.
httplib::Server::Handler LoopbackOnly(httplib::Server::Handler serve) {
    // The wrapper owns the handler, so it lives as long as the route. The check runs on each
    // request, because the peer and the headers differ from one to the next.
    return [serve = std::move(serve)](const httplib::Request& req, httplib::Response& res) {
        if (const std::optional<std::string> refusal = DevRequestRefusal(req))
            return Refuse(res, 403, refusal->c_str());
        serve(req, res);
    };
}

// Whether `authority` (HOST:PORT, as in Host or after an origin's scheme) is this server's
// loopback address; the port may be left out where it is the scheme's own.
bool OwnAuthority(std::string authority, int port) {
    // Host names do not depend on case, so "LocalHost:8080" has to match. The unsigned char
    // matters: tolower is undefined for negative values, which a plain char may hold.
    std::transform(authority.begin(), authority.end(), authority.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The whole text is compared, so a longer name that merely begins with "localhost" does not
    // match. On port 8443 "localhost:8443" is accepted and "localhost" is not; on port 443 both
    // are. A client that connects over ::1 has to say localhost, as [::1] is not in the list.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        if (authority == host + ":" + std::to_string(port)) return true;
        if (authority == host && (port == 80 || port == 443)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> DevRequestRefusal(const httplib::Request& req) {
    if (!req.remote_addr.starts_with("127.") && req.remote_addr != "::1") return "loopback only";
    // A missing Host header reads as empty text, which matches neither name, so it is refused too.
    if (!OwnAuthority(req.get_header_value("Host"), req.local_port))
        return "the Host header does not name this server";
    // Command-line clients usually send no Origin, so its absence is no ground for refusal; one
    // that is sent has to match.
    if (req.has_header("Origin")) {
        const std::string origin = req.get_header_value("Origin");
        const std::size_t scheme = origin.find("://");
        if (scheme == std::string::npos || !OwnAuthority(origin.substr(scheme + 3), req.local_port))
            return "a request from another origin";
    }
    return std::nullopt;
}

// The handlers keep references to the four objects, which must therefore outlive the server's last
// request. A new route belongs inside LoopbackOnly as well, since nothing else here applies the
// check.
void AddDevRoutes(httplib::Server& server, StateStore& store, ChatLog& chats,
                  FlowOverrides& overrides, TradeService& trade) {
    using httplib::Request;
    using httplib::Response;
    server.Get("/dev/sms-code", LoopbackOnly([&store](const Request& req, Response& res) {
                   ServeSmsCode(store, req, res);
               }));
    server.Get("/dev/profile-updates", LoopbackOnly([&store](const Request& req, Response& res) {
                   ServeProfileUpdates(store, req, res);
               }));
    server.Get("/dev/chat-completions",
               LoopbackOnly([&store, &chats](const Request& req, Response& res) {
                   ServeChatCompletions(store, chats, req, res);
               }));
    server.Post("/dev/chat-refusals",
                LoopbackOnly([&store, &chats](const Request& req, Response& res) {
                    RefuseNextChat(store, chats, req, res);
                }));
    server.Post("/dev/chat-replies",
                LoopbackOnly([&store, &chats](const Request& req, Response& res) {
                    ReplyNextChat(store, chats, req, res);
                }));
    server.Post("/dev/titles",
                LoopbackOnly([&store, &overrides](const Request& req, Response& res) {
                    RetitleForUser(store, overrides, req, res);
                }));
    server.Post("/dev/corpus",
                LoopbackOnly([&store, &overrides](const Request& req, Response& res) {
                    ShowCorpusToUser(store, overrides, req, res);
                }));
    server.Post("/dev/list-length",
                LoopbackOnly([&store, &overrides](const Request& req, Response& res) {
                    LengthenListsOfUser(store, overrides, req, res);
                }));
    server.Get("/dev/account-id", LoopbackOnly([&store](const Request& req, Response& res) {
                   ServeAccountId(store, req, res);
               }));
    server.Post("/dev/nickname", LoopbackOnly([&store](const Request& req, Response& res) {
                    NameUser(store, req, res);
                }));
    server.Post("/dev/pay", LoopbackOnly([&trade](const Request& req, Response& res) {
                    ServePayment(trade, req, res);
                }));
    // Changes nothing in this handler, but is a POST because the hand-off travels in the body; in
    // a query its credential would be part of the URL.
    server.Post("/dev/order", LoopbackOnly([&trade](const Request& req, Response& res) {
                    ServeOrderedPlan(trade, req, res);
                }));
}

}  // namespace zephyl::devserver
