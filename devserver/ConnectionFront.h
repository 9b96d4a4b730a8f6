#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ServingLimits.h"

namespace zephyl::devserver {

class Router;
class TlsContext;

// The server's connections. One thread watches them all and hands a connection to one of the
// workers only once bytes of a request have arrived on it; after the answer the connection comes
// back to the watch. So a connection that waits, before its first request or between two, holds a
// socket but no worker, however many there are, and workers are left for requests: a request held
// on purpose (a delayed or stalled answer) is what keeps one. The watch closes connections that
// wait longer than the idle time, and the longest waiting one when a new connection would pass
// the limit. A connection the server ends while the client may still be sending (a body refused
// unread) is read and thrown away for a moment first, so that the client gets the answer rather
// than a reset.
//
// Everything a worker does with a connection is contained: a failure, an allocation that fails
// included, closes that connection and no other.
class ConnectionFront {
public:
    static constexpr std::size_t kWorkers = 64;

    // `tls` is null for plain HTTP. Both it and the router outlive the front.
    ConnectionFront(Router& router, const TlsContext* tls, ServingLimits limits);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Binds to host:port (0: a free port) and returns the port; throws std::runtime_error.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); call once, after Bind. Returns once every worker has ended.
    void Run();
    // From any thread, at any time: Run returns soon, or at once when it has not begun.
    void Stop();

private:
    struct Connection;
    using Clock = std::chrono::steady_clock;

    void AcceptAll();
    void Admit(int socket);
    void Arrived(int socket, std::uint32_t serial);
    void TakeBack();
    void Wait(Connection& connection);
    void Linger(Connection& connection);
    void Close(int socket);
    // Makes room for one more connection; false when every open one is being served.
    bool CloseOldestWaiting();
    void CloseExpired();
    int Timeout() const;
    void Unlist(Connection& connection);
    void EndWorkers();

    void Work();
    bool Serve(Connection& connection);
    void Wake();

    Router& router_;
    const TlsContext* tls_;
    ServingLimits limits_;
    std::size_t mostConnections_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_ = false;

    // The watching thread's alone.
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::list<Connection*> waiting_;    // oldest first
    std::list<Connection*> lingering_;  // oldest first
    bool acceptPaused_ = false;
    std::uint32_t lastSerial_ = 0;

    // Shared with the workers. `done_` and `taking_` hold room for every connection, so that a
    // worker handing one back never allocates.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::deque<Connection*> ready_;
    std::vector<std::pair<Connection*, bool>> done_;    // the connection, whether it stays open
    std::vector<std::pair<Connection*, bool>> taking_;  // what the watch works through
    bool workersEnd_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace zephyl::devserver
