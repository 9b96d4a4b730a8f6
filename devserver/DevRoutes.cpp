#include "DevRoutes.h"

#include <httplib.h>

#include "StateStore.h"

namespace zephyl::devserver {
namespace {

bool FromLoopback(const httplib::Request& req) {
    return req.remote_addr.starts_with("127.") || req.remote_addr == "::1";
}

}  // namespace

void AddDevRoutes(httplib::Server& server, StateStore& store) {
    server.Get("/dev/sms-code", [&store](const httplib::Request& req, httplib::Response& res) {
        if (!FromLoopback(req)) {
            res.status = 403;
            res.set_content("loopback only\n", "text/plain");
            return;
        }
        const std::optional<std::string> code = store.LastSmsCode(req.get_param_value("phone"));
        if (!code) {
            res.status = 404;
            res.set_content("no SMS code for this number\n", "text/plain");
            return;
        }
        res.set_content(*code, "text/plain");
    });
}

}  // namespace zephyl::devserver
