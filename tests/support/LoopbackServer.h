#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace zephyl::testing_support {

// A cpp-httplib server on a free port of a loopback address, serving on its own thread from Start()
// until it is destroyed. Routes are added to Routes() before Start().
class LoopbackServer {
public:
    // Plain HTTP.
    LoopbackServer();
    // HTTPS with the given PEM certificate and key files.
    LoopbackServer(const std::string& certificateFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *server_; }
    // Throws when the port cannot be bound or the server does not come up.
    void Start(const std::string& host = "127.0.0.1");
    int Port() const { return port_; }
    // "http://HOST:PORT" or "https://…", without a trailing slash.
    std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    std::string host_;
    int port_ = 0;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on: bound once to learn a free number, then closed.
int UnusedLoopbackPort();

}  // namespace zephyl::testing_support
