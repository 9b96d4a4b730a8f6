#include "ConnectionFront.h"

#include <netdb.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <new>
#include <optional>
#include <stdexcept>

#include "ConnectionStream.h"
#include "Router.h"
#include "TlsContext.h"

namespace zephyl::devserver {
namespace {

// How long a connection the server ended is read and thrown away.
constexpr std::chrono::milliseconds kLingerTime{1000};
// Files the server needs beside its connections: the state, the keys, the chat service's sockets.
constexpr std::size_t kSpareFiles = 64;

// The limit on connections, within what the process may open.
std::size_t MostConnections(std::size_t wanted) {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY) return wanted;
    const std::size_t open = files.rlim_cur;
    return std::max<std::size_t>(
        1, std::min(wanted, open > 2 * kSpareFiles ? open - kSpareFiles : open / 2));
}

// An event names the socket and the connection's serial number: a socket closed and opened again
// for a new connection while the watch works through one batch of events is another connection.
bool Watch(int epoll, int operation, int socket, std::uint32_t events, std::uint32_t serial = 0) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = (std::uint64_t(serial) << 32) | static_cast<std::uint32_t>(socket);
    return ::epoll_ctl(epoll, operation, socket, &event) == 0;
}

}  // namespace

struct ConnectionFront::Connection {
    enum class State { Waiting, Busy, Lingering };

    Connection(int socket, std::chrono::milliseconds ioTime, std::uint32_t serial)
        : stream(socket, ioTime), serial(serial) {}

    ConnectionStream stream;
    const std::uint32_t serial;
    State state = State::Waiting;
    std::list<Connection*>* list = nullptr;  // waiting_ or lingering_, while in one
    std::list<Connection*>::iterator position;
    Clock::time_point since;
};

ConnectionFront::ConnectionFront(Router& router, const TlsContext* tls, ServingLimits limits)
    : router_(router),
      tls_(tls),
      limits_(limits),
      mostConnections_(MostConnections(limits.mostConnections)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (epoll_ < 0 || wake_ < 0 || !Watch(epoll_, EPOLL_CTL_ADD, wake_, EPOLLIN)) {
        if (epoll_ >= 0) ::close(epoll_);
        if (wake_ >= 0) ::close(wake_);
        throw std::runtime_error("devserver: cannot watch connections");
    }
    done_.reserve(mostConnections_);
    taking_.reserve(mostConnections_);
    // What the answers tell clients of the idle time.
    router_.set_keep_alive_timeout(std::max<std::time_t>(
        1, std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTime).count()));
    // A write to a connection the client has closed fails rather than ending the process; TLS
    // writes through OpenSSL, which cannot be told so per call.
    std::signal(SIGPIPE, SIG_IGN);
}

ConnectionFront::~ConnectionFront() {
    EndWorkers();
    connections_.clear();
    if (listener_ >= 0) ::close(listener_);
    ::close(wake_);
    ::close(epoll_);
}

int ConnectionFront::Bind(const std::string& host, int port) {
    const std::string where = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        throw std::runtime_error("devserver: cannot listen on " + where);
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    const bool listening =
        listener >= 0 &&
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
        ::bind(listener, found->ai_addr, found->ai_addrlen) == 0 &&
        ::listen(listener, SOMAXCONN) == 0 &&
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &length) == 0 &&
        Watch(epoll_, EPOLL_CTL_ADD, listener, EPOLLIN);
    ::freeaddrinfo(found);
    if (!listening) {
        if (listener >= 0) ::close(listener);
        throw std::runtime_error("devserver: cannot listen on " + where);
    }
    listener_ = listener;
    return ntohs(bound.sin_port);
}

void ConnectionFront::Run() {
    for (std::size_t i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
    epoll_event events[64];
    while (!stopping_) {
        const int count = ::epoll_wait(epoll_, events, std::size(events), Timeout());
        for (int i = 0; i < count; ++i) {
            const int socket = static_cast<int>(events[i].data.u64 & 0xffff'ffffu);
            if (socket == listener_) {
                AcceptAll();
            } else if (socket == wake_) {
                std::uint64_t wakes = 0;
                [[maybe_unused]] const ssize_t n = ::read(wake_, &wakes, sizeof wakes);
                TakeBack();
            } else {
                Arrived(socket, static_cast<std::uint32_t>(events[i].data.u64 >> 32));
            }
        }
        CloseExpired();
    }
    EndWorkers();
    connections_.clear();
    waiting_.clear();
    lingering_.clear();
}

void ConnectionFront::Stop() {
    stopping_ = true;
    Wake();
}

void ConnectionFront::Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
}

void ConnectionFront::AcceptAll() {
    for (;;) {
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) {
            if (connections_.size() < mostConnections_ || CloseOldestWaiting())
                Admit(socket);
            else
                ::close(socket);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE) && CloseOldestWaiting()) continue;
        // Out of files with every connection being served: listening again once one closes,
        // as the listener would otherwise wake the watch without end.
        if ((errno == EMFILE || errno == ENFILE) && !acceptPaused_)
            acceptPaused_ = ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr) == 0;
        return;
    }
}

void ConnectionFront::Admit(int socket) {
    std::unique_ptr<Connection> owned;
    try {
        // 0 is the listener's and the wake's.
        if (++lastSerial_ == 0) ++lastSerial_;
        owned = std::make_unique<Connection>(socket, limits_.ioTime, lastSerial_);
    } catch (const std::bad_alloc&) {
        ::close(socket);
        return;
    }
    Connection& connection = *owned;
    try {
        connections_.emplace(socket, std::move(owned));
    } catch (const std::bad_alloc&) {
        return;
    }
    try {
        connection.state = Connection::State::Waiting;
        connection.since = Clock::now();
        connection.position = waiting_.insert(waiting_.end(), &connection);
        connection.list = &waiting_;
        if (!Watch(epoll_, EPOLL_CTL_ADD, socket, EPOLLIN | EPOLLONESHOT, connection.serial))
            Close(socket);
    } catch (const std::bad_alloc&) {
        Close(socket);
    }
}

void ConnectionFront::Arrived(int socket, std::uint32_t serial) {
    const auto found = connections_.find(socket);
    if (found == connections_.end() || found->second->serial != serial) return;
    Connection& connection = *found->second;
    if (connection.state == Connection::State::Lingering) {
        if (!connection.stream.Discard()) Close(socket);
        return;
    }
    if (connection.state != Connection::State::Waiting) return;
    Unlist(connection);
    connection.state = Connection::State::Busy;
    try {
        {
            std::lock_guard lock(mutex_);
            ready_.push_back(&connection);
        }
        workAvailable_.notify_one();
    } catch (const std::bad_alloc&) {
        Close(socket);
    }
}

void ConnectionFront::TakeBack() {
    {
        std::lock_guard lock(mutex_);
        std::swap(done_, taking_);
    }
    for (const auto& [connection, staysOpen] : taking_) {
        if (stopping_) break;
        try {
            if (staysOpen)
                Wait(*connection);
            else
                Linger(*connection);
        } catch (const std::bad_alloc&) {
            Close(connection->stream.socket());
        }
    }
    taking_.clear();
}

void ConnectionFront::Wait(Connection& connection) {
    connection.state = Connection::State::Waiting;
    connection.since = Clock::now();
    connection.position = waiting_.insert(waiting_.end(), &connection);
    connection.list = &waiting_;
    if (!Watch(epoll_, EPOLL_CTL_MOD, connection.stream.socket(), EPOLLIN | EPOLLONESHOT,
               connection.serial))
        Close(connection.stream.socket());
}

void ConnectionFront::Linger(Connection& connection) {
    connection.stream.EndWriting();
    connection.state = Connection::State::Lingering;
    connection.since = Clock::now();
    connection.position = lingering_.insert(lingering_.end(), &connection);
    connection.list = &lingering_;
    if (!Watch(epoll_, EPOLL_CTL_MOD, connection.stream.socket(), EPOLLIN, connection.serial))
        Close(connection.stream.socket());
}

void ConnectionFront::Unlist(Connection& connection) {
    if (connection.list == nullptr) return;
    connection.list->erase(connection.position);
    connection.list = nullptr;
}

void ConnectionFront::Close(int socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    Connection& connection = *found->second;
    Unlist(connection);
    if (connection.state != Connection::State::Lingering) connection.stream.EndWriting();
    connections_.erase(found);
    if (acceptPaused_ && Watch(epoll_, EPOLL_CTL_ADD, listener_, EPOLLIN)) acceptPaused_ = false;
}

bool ConnectionFront::CloseOldestWaiting() {
    // A lingering connection has had its answer already.
    for (std::list<Connection*>* list : {&lingering_, &waiting_}) {
        if (list->empty()) continue;
        Close(list->front()->stream.socket());
        return true;
    }
    return false;
}

void ConnectionFront::CloseExpired() {
    const Clock::time_point now = Clock::now();
    while (!waiting_.empty() && waiting_.front()->since + limits_.idleTime <= now)
        Close(waiting_.front()->stream.socket());
    while (!lingering_.empty() && lingering_.front()->since + kLingerTime <= now)
        Close(lingering_.front()->stream.socket());
}

int ConnectionFront::Timeout() const {
    if (stopping_) return 0;
    std::optional<Clock::time_point> next;
    if (!waiting_.empty()) next = waiting_.front()->since + limits_.idleTime;
    if (!lingering_.empty()) {
        const Clock::time_point end = lingering_.front()->since + kLingerTime;
        if (!next || end < *next) next = end;
    }
    if (!next) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

void ConnectionFront::EndWorkers() {
    if (workers_.empty()) return;
    // What the workers are serving ends at once: every read and write of theirs fails.
    for (const auto& [socket, connection] : connections_)
        if (connection->state == Connection::State::Busy) connection->stream.Abort();
    {
        std::lock_guard lock(mutex_);
        workersEnd_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    ready_.clear();
    done_.clear();
}

void ConnectionFront::Work() {
    for (;;) {
        Connection* connection = nullptr;
        {
            std::unique_lock lock(mutex_);
            workAvailable_.wait(lock, [this] { return workersEnd_ || !ready_.empty(); });
            if (workersEnd_) return;
            connection = ready_.front();
            ready_.pop_front();
        }
        bool staysOpen = false;
        try {
            staysOpen = Serve(*connection);
        } catch (...) {
            // Failures within a route are answered 500 by the router; this is one outside them,
            // such as memory running out while a request is read or its answer written.
        }
        {
            std::lock_guard lock(mutex_);
            done_.emplace_back(connection, staysOpen);
        }
        Wake();
    }
}

bool ConnectionFront::Serve(Connection& connection) {
    ConnectionStream& stream = connection.stream;
    if (tls_ != nullptr && !stream.Secure()) {
        if (!stream.AcceptTls(tls_->Get())) return false;
        // The first request may come later: it is waited for without a worker.
        if (!stream.HasBuffered()) return true;
    }
    do {
        if (!router_.ServeOne(stream)) return false;
    } while (!stopping_ && stream.HasBuffered());
    stream.Rest();
    return !stopping_;
}

}  // namespace zephyl::devserver
