#include "DevRoutes.h"

#include <httplib.h>

#include <optional>
#include <string>

#include "StateStore.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {
namespace {

bool FromLoopback(const httplib::Request& req) {
    return req.remote_addr.starts_with("127.") || req.remote_addr == "::1";
}

void Refuse(httplib::Response& res, int status, const char* reason) {
    res.status = status;
    res.set_content(std::string(reason) + "\n", "text/plain");
}

void ServeSmsCode(StateStore& store, const httplib::Request& req, httplib::Response& res) {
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
        entry["body"] = json::Parse(update.body).value_or(json::Json());
        updates.push_back(std::move(entry));
    }
    res.set_content(json::Serialize(updates), "application/json");
}

// Wraps a handler so that only loopback peers reach it.
httplib::Server::Handler LoopbackOnly(StateStore& store,
                                      void (*serve)(StateStore&, const httplib::Request&,
                                                    httplib::Response&)) {
    return [&store, serve](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req)) return Refuse(res, 403, "loopback only");
        serve(store, req, res);
    };
}

}  // namespace

void AddDevRoutes(httplib::Server& server, StateStore& store) {
    server.Get("/dev/sms-code", LoopbackOnly(store, ServeSmsCode));
    server.Get("/dev/profile-updates", LoopbackOnly(store, ServeProfileUpdates));
}

}  // namespace zephyl::devserver
