#include "DevServer.h"

#include <httplib.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "AccountRoutes.h"
#include "ArticleRoutes.h"
#include "ChatRoutes.h"
#include "DevRoutes.h"
#include "KeyStore.h"
#include "TradeRoutes.h"

namespace zephyl::devserver {
namespace {

std::unique_ptr<httplib::Server> MakeServer(const KeyStore& keys, bool plainHttp) {
    if (plainHttp) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(keys.CertificateFile().c_str(),
                                                       keys.CertificateKeyFile().c_str());
    if (!server->is_valid())
        throw std::runtime_error("devserver: cannot use the TLS certificate " +
                                 keys.CertificateFile().string() + "; remove it to make a new one");
    return server;
}

constexpr std::size_t kWorkers = 64;

}  // namespace

DevServer::DevServer(const KeyStore& keys, StateStore& store, Setup setup)
    : plainHttp_(setup.plainHttp),
      envelope_(keys),
      sessions_(store),
      service_(store, setup.clock, std::move(setup.smsOutbox)),
      trade_(store, sessions_, std::move(setup.clock)),
      chat_(chats_,
            setup.chatService.empty() ? ChatService::Forward() : ForwardTo(setup.chatService)),
      faults_(store, sessions_, envelope_),
      http_(MakeServer(keys, setup.plainHttp)) {
    // Without it, answers written in two parts wait for the client's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    // A worker serves one connection for as long as the client keeps it open (up to five idle
    // seconds), and the tests run many apps at once, some stalled on purpose: with the default
    // of one worker a core they would queue behind each other and time out.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    AddAccountRoutes(*http_, service_, sessions_, envelope_);
    AddTradeRoutes(*http_, trade_, overrides_, sessions_, envelope_);
    AddChatRoutes(*http_, chat_, sessions_);
    AddArticleRoutes(*http_, articles_, overrides_, sessions_, envelope_,
                     [this] { return BaseUrl(); });
    AddDevRoutes(*http_, store, chats_, overrides_, trade_);
    faults_.Install(*http_);
    // A failing call is a bug of this server; the message names no body or key.
    http_->set_exception_handler([log = setup.accessLog](const httplib::Request& req,
                                                         httplib::Response& res,
                                                         std::exception_ptr error) {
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
        http_->set_logger([log](const httplib::Request& req, const httplib::Response& res) {
            *log << req.method << " " << req.path << " " << res.status << std::endl;
        });
    }
}

DevServer::~DevServer() = default;

int DevServer::Bind(const std::string& host, int port) {
    const bool bound = port == 0 ? (port_ = http_->bind_to_any_port(host.c_str())) > 0
                                 : http_->bind_to_port(host.c_str(), port);
    if (!bound)
        throw std::runtime_error("devserver: cannot listen on " + host + ":" +
                                 std::to_string(port));
    if (port != 0) port_ = port;
    host_ = host;
    return port_;
}

void DevServer::Run() {
    http_->listen_after_bind();
    runEnded_ = true;
}

void DevServer::Stop() {
    // A faulted answer that waits holds a worker, and stopping waits for the workers.
    faults_.Stop();
    while (!http_->is_running() && !runEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

std::string DevServer::BaseUrl() const {
    return std::string(plainHttp_ ? "http" : "https") + "://" + host_ + ":" + std::to_string(port_);
}

}  // namespace zephyl::devserver
