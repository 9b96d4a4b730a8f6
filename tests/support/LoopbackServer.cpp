/*
 * Serves real HTTP or HTTPS inside the test process: the constructor picks the kind, Start binds
 * and hands the listening to a thread, and the destructor stops and joins it. BaseUrl is
 * meaningful only after Start, which sets the host and port.
 */
#include "LoopbackServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "RunLoopUntil.h"

namespace zephyl::testing_support {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const std::string& certificateFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str())),
      tls_(true) {
    if (!server_->is_valid()) throw std::runtime_error("test server: unusable certificate or key");
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    // The thread is not joinable when Start was not called or failed to bind, and joining it then
    // would throw.
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start(const std::string& host) {
    // Without it, answers written in two parts wait for the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    host_ = host;
    // Binding on the calling thread makes the port known before the serving thread exists.
    port_ = server_->bind_to_any_port(host);
    if (port_ <= 0) throw std::runtime_error("test server: cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The turn is empty because the serving thread does the work; Start returns once that thread
    // reports that it is running.
    if (!RunLoopUntil([] {}, [this] { return server_->is_running(); }, std::chrono::seconds(10)))
        throw std::runtime_error("test server: did not start");
}

std::string LoopbackServer::BaseUrl() const {
    return std::string(tls_ ? "https" : "http") + "://" + host_ + ":" + std::to_string(port_);
}

int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed port makes bind pick a free one, which getsockname then writes back in network
    // byte order.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot find a free loopback port");
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace zephyl::testing_support
