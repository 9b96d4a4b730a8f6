#pragma once

#include <functional>
#include <optional>
#include <span>

#include "AccountService.h"
#include "Sessions.h"
#include "platform/json/Json.h"

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class Envelope;

// One endpoint of the app's protocol behind the envelope.
struct EnvelopedEndpoint {
    const char* path;
    bool rsaOnly;  // the sign-in and SMS-code paths, which the app always encrypts with RSA
    // The caller, the body, and whether it came AES-encrypted.
    std::function<Answer(const std::optional<Caller>&, const json::Json&, bool)> handle;
};

// Puts the endpoints on the HTTP server as POSTs and runs the envelope around them: every call
// must come encrypted ("X-Hlmci" "1") and is answered with HTTP 400 when its body cannot be
// opened; a sign-in answer starts a session, sending the credential in "Authorization" and a
// fresh AES key in "x-hlmci", and is encrypted with that key; any other answer is encrypted with
// the caller's key when the caller holds one (the request came AES-encrypted, or on the sign-in
// paths the credential has a key), and plain otherwise: a caller that used RSA off the sign-in
// paths holds no key in its current run.
void AddEnvelopedEndpoints(httplib::Server& server, std::span<const EnvelopedEndpoint> endpoints,
                           Sessions& sessions, const Envelope& envelope);

}  // namespace zephyl::devserver
