#pragma once

#include <chrono>
#include <cstddef>

namespace zephyl::devserver {

// What one client may hold of the server. The defaults are the server's; tests make them small.
struct ServingLimits {
    // How long a connection may wait for its next request (or its first) before the server closes
    // it. A waiting connection holds no worker, only its socket.
    std::chrono::milliseconds idleTime{5000};
    // Connections open at once; a new one past the limit makes the longest idle one close.
    std::size_t mostConnections = 4096;
    // A request body declared larger is answered 413 before any of it is read; one that comes
    // without a declared length is cut off there.
    std::size_t mostBodyBytes = 4u << 20;
    // A single read or write within a request (the TLS handshake too) that takes longer ends the
    // connection.
    std::chrono::milliseconds ioTime{5000};
};

}  // namespace zephyl::devserver
