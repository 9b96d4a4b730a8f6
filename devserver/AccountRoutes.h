#pragma once

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class AccountService;
class Envelope;
class Sessions;

// Puts the account endpoints (sign-in, SMS codes, profile update, membership status) on the HTTP
// server behind the envelope (EnvelopedEndpoints.h).
void AddAccountRoutes(httplib::Server& server, AccountService& service, Sessions& sessions,
                      const Envelope& envelope);

}  // namespace zephyl::devserver
