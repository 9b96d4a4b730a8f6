#pragma once

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class AccountService;
class Envelope;
class Sessions;

// Puts the account endpoints on the HTTP server and runs the envelope around them: every call
// must come encrypted ("X-Hlmci" "1") and is answered with HTTP 400 when its body cannot be
// opened; a sign-in answer starts a session, sending the credential in "Authorization" and a
// fresh AES key in "x-hlmci", and is encrypted with that key; any other answer is encrypted with
// the caller's key when the caller holds one (the request came AES-encrypted, or on the sign-in
// paths the credential has a key), and plain otherwise: a caller that used RSA off the sign-in
// paths holds no key in its current run.
void AddAccountRoutes(httplib::Server& server, AccountService& service, Sessions& sessions,
                      const Envelope& envelope);

}  // namespace zephyl::devserver
