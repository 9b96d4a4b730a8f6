#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "AccountService.h"
#include "ArticleCatalogue.h"
#include "ChatLog.h"
#include "ChatService.h"
#include "Envelope.h"
#include "FaultModes.h"
#include "FlowOverrides.h"
#include "ServingLimits.h"
#include "Sessions.h"
#include "TradeService.h"

namespace zephyl::devserver {

class ConnectionFront;
class KeyStore;
class Router;
class StateStore;
class TlsContext;

// The development server: HTTPS with the key store's certificate (or plain HTTP), the account
// endpoints behind the envelope, the trade endpoints, the chat completion, the articles and their
// covers, and the development helpers.
class DevServer {
public:
    struct Setup {
        bool plainHttp = false;
        AccountService::Clock clock;
        AccountService::SmsOutbox smsOutbox;
        std::ostream* accessLog = nullptr;  // one line per request (method, path, status), or none
        // Where chat completions are answered: empty for the reply generator, else the address
        // of a chat service that gets the bodies.
        std::string chatService;
        ServingLimits limits;
    };

    // Throws std::runtime_error when the TLS certificate or key cannot be used, and
    // std::invalid_argument for a chat service's address it cannot use.
    DevServer(const KeyStore& keys, StateStore& store, Setup setup);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds to host:port (0: a free port) and returns the port; throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); call after Bind.
    void Run();
    // From any thread, before Run or while it runs.
    void Stop();
    // "https://127.0.0.1:PORT" (or http), the app's ApiBaseUrl.
    std::string BaseUrl() const;

private:
    bool plainHttp_;
    std::string host_;
    int port_ = 0;
    Envelope envelope_;
    Sessions sessions_;
    AccountService service_;
    TradeService trade_;
    ChatLog chats_;
    FlowOverrides overrides_;
    ChatService chat_;
    ArticleCatalogue articles_;
    FaultModes faults_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<TlsContext> tls_;
    std::unique_ptr<ConnectionFront> front_;
};

}  // namespace zephyl::devserver
