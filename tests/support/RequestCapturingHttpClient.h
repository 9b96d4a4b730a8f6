#pragma once

#include <vector>

#include "platform/http/HttpClient.h"

namespace zephyl::testing_support {

// Keeps a whole copy of every request, headers and body, and hands it on to a real client, so
// that a test can read what went over the wire. (The app's own RecordingHttpClient keeps only
// the addresses, for flows.)
class RequestCapturingHttpClient final : public http::HttpClient {
public:
    explicit RequestCapturingHttpClient(http::HttpClient& client) : client_(client) {}

    void Send(http::Request request, Completion onComplete) override {
        sent.push_back(request);
        client_.Send(std::move(request), std::move(onComplete));
    }
    std::size_t InFlight() const override { return client_.InFlight(); }

    std::vector<http::Request> sent;

private:
    http::HttpClient& client_;
};

}  // namespace zephyl::testing_support
