#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace zephyl::app {

// Hands every request on to another client and keeps the address of each one sent, so that a
// flow can tell which server paths the app asked for. Only addresses are kept: bodies and headers
// carry credentials.
class RecordingHttpClient final : public http::HttpClient {
public:
    // `next` and `sent` must outlive the client.
    RecordingHttpClient(http::HttpClient& next, std::vector<std::string>& sent)
        : next_(next), sent_(sent) {}

    void Send(http::Request request, Completion onComplete) override;
    std::size_t InFlight() const override { return next_.InFlight(); }

private:
    http::HttpClient& next_;
    std::vector<std::string>& sent_;
};

}  // namespace zephyl::app
