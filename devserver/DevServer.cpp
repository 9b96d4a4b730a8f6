/*
 * Puts the development server together: services, a Router that carries their routes, and a
 * ConnectionFront that serves it over HTTP or TLS. All routes and handlers are in place when the
 * constructor ends, and they refer to members of this object, so it must stay where it is while
 * serving. Bind comes first, as it settles the address BaseUrl reports; Run then serves until
 * Stop.
 */
#include "DevServer.h"

#include <httplib.h>

#include <ostream>

#include "AccountRoutes.h"
#include "ArticleRoutes.h"
#include "ChatRoutes.h"
#include "ConnectionFront.h"
#include "DevRoutes.h"
#include "KeyStore.h"
#include "Router.h"
#include "TlsContext.h"
#include "TradeRoutes.h"

namespace zephyl::devserver {

// Members are initialised in the order the class declares them, not the order written here.
// service_ must precede trade_, which moves the clock away, and front_ must follow router_ and
// tls_, whose pointers it takes.
DevServer::DevServer(const KeyStore& keys, StateStore& store, Setup setup)
    : plainHttp_(setup.plainHttp),
      envelope_(keys),
      sessions_(store),
      service_(store, setup.clock, std::move(setup.smsOutbox)),
      trade_(store, sessions_, std::move(setup.clock)),
      chat_(chats_,
            setup.chatService.empty() ? ChatService::Forward() : ForwardTo(setup.chatService)),
      faults_(store, sessions_, envelope_),
      router_(std::make_unique<Router>(setup.limits.mostBodyBytes)),
      tls_(setup.plainHttp
               ? nullptr
               : std::make_unique<TlsContext>(keys.CertificateFile(), keys.CertificateKeyFile())),
      front_(std::make_unique<ConnectionFront>(*router_, tls_.get(), setup.limits)) {
    AddAccountRoutes(*router_, service_, sessions_, envelope_);
    AddTradeRoutes(*router_, trade_, overrides_, sessions_, envelope_);
    AddChatRoutes(*router_, chat_, sessions_);
    // The base URL is passed as a function because host and port are unknown until Bind.
    AddArticleRoutes(*router_, articles_, overrides_, sessions_, envelope_,
                     [this] { return BaseUrl(); });
    AddDevRoutes(*router_, store, chats_, overrides_, trade_);
    faults_.Install(*router_);
    // A failing call is a bug of this server; the message names no body or key.
    router_->set_exception_handler([log = setup.accessLog](const httplib::Request& req,
                                                           httplib::Response& res,
                                                           std::exception_ptr error) {
        // Set before the log is looked at, so the client gets its 500 without a log too.
        res.status = 500;
        if (log == nullptr) return;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            *log << "zephyl-devserver: " << req.method << " " << req.path << " failed: " << e.what()
                 << std::endl;
        } catch (...) {
            *log << "zephyl-devserver: " << req.method << " " << req.path << " failed" << std::endl;
        }
    });
    if (std::ostream* log = setup.accessLog) {
        // Only the pointer is kept, so the stream must outlive the serving.
        router_->SetAccessLog([log](const httplib::Request& req, const httplib::Response& res) {
            *log << req.method << " " << req.path << " " << res.status << std::endl;
        });
    }
}

DevServer::~DevServer() = default;

int DevServer::Bind(const std::string& host, int port) {
    // Keeps the port actually bound, since `port` may be 0. If Bind throws, host_ and port_ stay
    // unchanged.
    port_ = front_->Bind(host, port);
    host_ = host;
    return port_;
}

void DevServer::Run() { front_->Run(); }

void DevServer::Stop() {
    // A faulted answer that waits holds a worker, and stopping waits for the workers.
    faults_.Stop();
    front_->Stop();
}

std::string DevServer::BaseUrl() const {
    return std::string(plainHttp_ ? "http" : "https") + "://" + host_ + ":" + std::to_string(port_);
}

}  // namespace zephyl::devserver
