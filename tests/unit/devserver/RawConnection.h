#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zephyl::devserver {

// A plain TCP connection to a loopback port, written and read byte by byte as no well-behaved
// HTTP client would: silent, half a request, a body that never ends.
class RawConnection {
public:
    // Connects to 127.0.0.1:port; throws std::runtime_error when it cannot.
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // The next answer, its head and its body (as long as its Content-Length says); empty when the
    // connection ends or `limit` passes first.
    std::string ReadAnswer(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the server closes the connection within `limit`; what it still sends is dropped.
    bool ClosedWithin(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Whether the server has neither sent anything nor closed the connection, right now.
    bool Untouched() const;

private:
    // Waits up to `until` for the connection to be readable.
    bool Readable(std::chrono::steady_clock::time_point until) const;

    int socket_;
    std::string pending_;  // read beyond the last answer
};

// The status code of an answer ReadAnswer returned; 0 for none.
int StatusOf(const std::string& answer);

}  // namespace zephyl::devserver
