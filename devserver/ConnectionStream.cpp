/*
 * Reads and writes one client socket, plain or through TLS, with each wait on the socket bounded
 * by the I/O time. Reads are served from a buffer refilled by up to 16 KB at a time, so bytes that
 * arrive past the current request stay between begin_ and end_ for the next one, while a budget
 * caps what a request may take. The TLS handshake has to come before the first read, because tls_
 * decides which path reads and writes follow. A connection ends with EndWriting, then Discard as
 * often as needed, then the destructor, which closes the socket.
 */
#include "ConnectionStream.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>

namespace zephyl::devserver {
namespace {

// A TLS record at most, so that one read takes a whole record.
constexpr std::size_t kBufferBytes = 16 * 1024;
// What Discard throws away in one call, so that a fast sender cannot keep the caller.
constexpr int kMostDiscardReads = 16;

using AddressOf = int (*)(int, sockaddr*, socklen_t*);

// Leaves `ip` and `port` as they were when either call fails. The numeric flags keep getnameinfo
// from a name lookup and make the service plain digits.
void IpAndPort(int socket, AddressOf addressOf, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (addressOf(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, std::chrono::milliseconds ioTime)
    : socket_(socket), ioTime_(ioTime), budget_(std::numeric_limits<std::size_t>::max()) {
    // The timeout wants whole seconds and a rest below one million: 2500 ms becomes 2 s and
    // 500,000 microseconds.
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(ioTime).count();
    const timeval timeout{static_cast<time_t>(micro / 1'000'000),
                          static_cast<suseconds_t>(micro % 1'000'000)};
    ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // Without it, answers written in two parts wait for the client's delayed acknowledgement.
    const int on = 1;
    ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ConnectionStream::~ConnectionStream() {
    // The TLS session goes first, while the descriptor it refers to is still open.
    tls_.reset();
    ::close(socket_);
}

bool ConnectionStream::AcceptTls(SSL_CTX* context) {
    std::unique_ptr<SSL, TlsFree> tls(SSL_new(context));
    if (!tls || SSL_set_fd(tls.get(), socket_) != 1) return false;
    ERR_clear_error();
    if (SSL_accept(tls.get()) != 1) {
        ERR_clear_error();
        return false;
    }
    // Kept only after a complete handshake, so Secure() is never true for a failed one.
    tls_ = std::move(tls);
    return true;
}

bool ConnectionStream::HasBuffered() const {
    // SSL_has_pending also counts record bytes OpenSSL has taken in but not decrypted yet, which
    // polling the socket would not show.
    return begin_ < end_ || (tls_ && SSL_has_pending(tls_.get()) == 1);
}

void ConnectionStream::Rest() {
    if (begin_ < end_) return;
    // clear() would keep the capacity; the swap frees it, and the next read allocates again.
    std::vector<char>().swap(buffer_);
    begin_ = end_ = 0;
}

void ConnectionStream::LimitReads(std::size_t bytes) {
    budget_ = bytes;
    overLimit_ = false;
}

void ConnectionStream::EndWriting() {
    // From here on nothing may wait: the caller is the thread that watches every connection.
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    if (tls_ && SSL_is_init_finished(tls_.get()) == 1) {
        ERR_clear_error();
        // One call sends the closing alert without waiting for the client's.
        SSL_shutdown(tls_.get());
        ERR_clear_error();
    }
    ::shutdown(socket_, SHUT_WR);
}

bool ConnectionStream::Discard() {
    char scratch[64 * 1024];
    for (int i = 0; i < kMostDiscardReads; ++i) {
        const ssize_t n = ::recv(socket_, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        // An empty socket means the client may still send; 0 bytes means it has closed its side.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// The descriptor stays open, so its number cannot pass to a new connection while another thread
// still uses it.
void ConnectionStream::Abort() { ::shutdown(socket_, SHUT_RDWR); }

bool ConnectionStream::Wait(short events) const {
    pollfd watched{socket_, events, 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, static_cast<int>(ioTime_.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool ConnectionStream::is_readable() const { return HasBuffered() || Wait(POLLIN); }

bool ConnectionStream::is_writable() const { return Wait(POLLOUT); }

ssize_t ConnectionStream::Receive(char* into, std::size_t size) {
    if (tls_) {
        // OpenSSL's error queue belongs to the thread, and SSL_get_error would take an old entry
        // for a failure of this read.
        ERR_clear_error();
        const int n =
            SSL_read(tls_.get(), into, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
        if (n > 0) return n;
        const int error = SSL_get_error(tls_.get(), n);
        ERR_clear_error();
        return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }
    ssize_t n;
    do {
        n = ::recv(socket_, into, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (size == 0) return 0;
    // With a budget of 10, reads of 8 give 8, then 2, and the third fails. Taking exactly the
    // budget is not yet over the limit.
    if (budget_ == 0) {
        overLimit_ = true;
        return -1;
    }
    if (begin_ == end_) {
        buffer_.resize(kBufferBytes);
        const ssize_t n = Receive(buffer_.data(), buffer_.size());
        if (n <= 0) return n;
        begin_ = 0;
        end_ = static_cast<std::size_t>(n);
    }
    const std::size_t taken = std::min({size, budget_, end_ - begin_});
    std::memcpy(ptr, buffer_.data() + begin_, taken);
    begin_ += taken;
    budget_ -= taken;
    return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (tls_) {
        ERR_clear_error();
        const int n =
            SSL_write(tls_.get(), ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
        ERR_clear_error();
        return n > 0 ? n : -1;
    }
    ssize_t n;
    do {
        // Without the flag, writing to a client that has gone would raise SIGPIPE, which ends the
        // process by default.
        n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    IpAndPort(socket_, ::getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    IpAndPort(socket_, ::getsockname, ip, port);
}

}  // namespace zephyl::devserver
