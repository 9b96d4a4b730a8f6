#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace zephyl::devserver {

// One client connection as cpp-httplib reads and writes it: the socket, or TLS over it. Unlike
// the library's own stream it lives as long as the connection, so bytes read ahead for the next
// request are kept, and it takes a bound on what a request may read. Every read and write waits
// at most the I/O time given. Owns the socket.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int socket, std::chrono::milliseconds ioTime);
    ~ConnectionStream() override;
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    // The server's side of the TLS handshake; false when it fails. Once per connection, before
    // anything is read.
    bool AcceptTls(SSL_CTX* context);
    bool Secure() const { return tls_ != nullptr; }

    // Whether bytes of the next request have arrived already (read ahead, or held by TLS), so that
    // it can be served without waiting for the socket.
    bool HasBuffered() const;

    // Gives back the read buffer when it holds nothing: a connection that waits keeps none.
    void Rest();

    // From now on reads fail once `bytes` more have been taken; OverLimit tells whether one did.
    void LimitReads(std::size_t bytes);
    bool OverLimit() const { return overLimit_; }

    // Closes the server's side without waiting on the client: the TLS closing alert if it can be
    // sent at once, then the end of the stream. The socket stays open for Discard.
    void EndWriting();
    // Throws away what the client still sends, without waiting; false once the client has closed
    // its side or the connection failed.
    bool Discard();
    // Makes every read and write under way on another thread fail at once.
    void Abort();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return socket_; }

private:
    struct TlsFree {
        void operator()(SSL* tls) const { SSL_free(tls); }
    };

    // One read from the socket or TLS; the count, 0 at the end, or -1.
    ssize_t Receive(char* into, std::size_t size);
    bool Wait(short events) const;

    int socket_;
    std::chrono::milliseconds ioTime_;
    std::unique_ptr<SSL, TlsFree> tls_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t budget_;
    bool overLimit_ = false;
};

}  // namespace zephyl::devserver
