#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zephyl::devserver {

RawConnection::RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ < 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const std::string why = std::strerror(errno);
        if (socket_ >= 0) ::close(socket_);
        throw std::runtime_error("cannot connect to port " + std::to_string(port) + ": " + why);
    }
}

RawConnection::~RawConnection() { ::close(socket_); }

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool RawConnection::Readable(std::chrono::steady_clock::time_point until) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    pollfd watched{socket_, POLLIN, 0};
    return ::poll(&watched, 1, static_cast<int>(std::max<std::int64_t>(0, left.count()))) > 0;
}

std::string RawConnection::ReadAnswer(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::size_t headEnd = pending_.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            const std::size_t field = pending_.find("Content-Length: ");
            if (field != std::string::npos && field < headEnd)
                length = std::strtoull(pending_.c_str() + field + 16, nullptr, 10);
            const std::size_t end = headEnd + 4 + length;
            if (pending_.size() >= end) {
                std::string answer = pending_.substr(0, end);
                pending_.erase(0, end);
                return answer;
            }
        }
        char buffer[16 * 1024];
        if (!Readable(until)) return "";
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) return "";
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    char buffer[16 * 1024];
    while (Readable(until)) {
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
    }
    return false;
}

bool RawConnection::Untouched() const {
    pollfd watched{socket_, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 0;
}

int StatusOf(const std::string& answer) {
    // "HTTP/1.1 200 OK"
    return answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

}  // namespace zephyl::devserver
