/*
 * Registers POST handlers that wrap an endpoint's own handler in decryption and encryption. Serve
 * checks the marker header, finds the caller, opens the body, runs the handler and then picks the
 * key that seals the answer, leaving it plain when there is none. Sessions supplies the
 * credentials with their AES keys and Envelope does the ciphering; the registered handlers share
 * both by reference, so both must outlive the server.
 */
#include "EnvelopedEndpoints.h"

#include <httplib.h>

#include <string>

#include "Envelope.h"

namespace zephyl::devserver {
namespace {

using json::Json;

void BadEnvelope(httplib::Response& res, const char* reason) {
    res.status = 400;
    res.set_content(std::string(reason) + "\n", "text/plain");
}

void Serve(const EnvelopedEndpoint& endpoint, Sessions& sessions, const Envelope& envelope,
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
        // The new session's key, not one the caller came with: the client has to take it from
        // x-hlmci before it can read this body.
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

void AddEnvelopedEndpoints(httplib::Server& server, std::span<const EnvelopedEndpoint> endpoints,
                           Sessions& sessions, const Envelope& envelope) {
    for (const EnvelopedEndpoint& endpoint : endpoints) {
        // The endpoint is copied because the handler stays registered after the caller's span may
        // be gone.
        server.Post(endpoint.path, [endpoint, &sessions, &envelope](const httplib::Request& req,
                                                                    httplib::Response& res) {
            Serve(endpoint, sessions, envelope, req, res);
        });
    }
}

}  // namespace zephyl::devserver
