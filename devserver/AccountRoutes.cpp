#include "AccountRoutes.h"

#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

#include "AccountService.h"
#include "Envelope.h"
#include "Sessions.h"

namespace zephyl::devserver {
namespace {

using json::Json;

struct Endpoint {
    const char* path;
    bool rsaOnly;  // the sign-in and SMS-code paths, which the app always encrypts with RSA
    // The caller, the body, and whether it came AES-encrypted.
    std::function<Answer(const std::optional<Caller>&, const Json&, bool)> handle;
};

void BadEnvelope(httplib::Response& res, const char* reason) {
    res.status = 400;
    res.set_content(std::string(reason) + "\n", "text/plain");
}

void Serve(const Endpoint& endpoint, Sessions& sessions, const Envelope& envelope,
           const httplib::Request& req, httplib::Response& res) {
    if (req.get_header_value("X-Hlmci") != "1")
        return BadEnvelope(res, "the body must be encrypted (X-Hlmci: 1)");
    const std::optional<Caller> caller = sessions.Find(req.get_header_value("Authorization"));
    const std::optional<OpenedBody> opened = envelope.Open(
        req.body, endpoint.rsaOnly, caller ? caller->aesKey : std::optional<std::string>());
    if (!opened) return BadEnvelope(res, "the body cannot be decrypted");
    const Json body = opened->text.empty() ? Json::object() : *json::Parse(opened->text);

    const Answer answer = endpoint.handle(caller, body, opened->withCallerKey);

    std::optional<std::string> answerKey;
    if (answer.signedIn) {
        const Session session = sessions.Start(*answer.signedIn);
        res.set_header("Authorization", session.authorization);
        res.set_header("x-hlmci", envelope.HandOut(session.aesKey));
        answerKey = session.aesKey;
    } else if (opened->withCallerKey || (endpoint.rsaOnly && caller)) {
        // On the sign-in paths the cipher tells nothing: a caller presenting a credential holds
        // the key handed out with it, since the app signs in by device at every start.
        answerKey = caller->aesKey;
    }
    const std::string text = json::Serialize(ShapeOf(answer));
    if (answerKey)
        res.set_content(envelope.Seal(text, *answerKey), "text/plain");
    else
        res.set_content(text, "application/json");
}

}  // namespace

void AddAccountRoutes(httplib::Server& server, AccountService& service, Sessions& sessions,
                      const Envelope& envelope) {
    auto userOf = [](const std::optional<Caller>& caller) {
        return caller ? std::optional<std::int64_t>(caller->userId) : std::nullopt;
    };
    const Endpoint endpoints[] = {
        {"/account/api/v1/acc/login/device", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginByDevice(body); }},
        {"/account/api/v1/acc/login/oneclick", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginOneClick(body); }},
        {"/account/api/v1/acc/login/mobilephone", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginByPhone(body); }},
        {"/account/api/v1/acc/captcha/obtain", true,
         [&service](const auto&, const Json& body, bool) { return service.ObtainSmsCode(body); }},
        {"/account/api/v1/user/update", false,
         [&service, userOf](const auto& caller, const Json& body, bool withAes) {
             return service.UpdateUser(userOf(caller), body, withAes);
         }},
        {"/applet/api/v1/trade/query/user_agreement", false,
         [&service, userOf](const auto& caller, const Json&, bool) {
             return service.MembershipStatus(userOf(caller));
         }},
    };
    for (const Endpoint& endpoint : endpoints) {
        server.Post(endpoint.path, [endpoint, &sessions, &envelope](const httplib::Request& req,
                                                                    httplib::Response& res) {
            Serve(endpoint, sessions, envelope, req, res);
        });
    }
}

}  // namespace zephyl::devserver
