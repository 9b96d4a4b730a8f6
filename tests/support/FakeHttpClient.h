#pragma once

#include <string>
#include <vector>

#include "platform/http/HttpClient.h"

namespace zephyl::testing_support {

// An HTTP client that keeps what it is sent; a test answers each request when it likes, as the
// real client's completion would on the main loop.
class FakeHttpClient final : public http::HttpClient {
public:
    struct Sent {
        http::Request request;
        Completion completion;
        bool completed = false;
    };

    void Send(http::Request request, Completion onComplete) override;
    std::size_t InFlight() const override;

    const std::vector<Sent>& Requests() const { return sent_; }
    const http::Request& Last() const;

    void Answer(std::size_t index, long status, std::string body,
                std::vector<http::Header> headers = {});
    void FailTransport(std::size_t index);
    // Drops the requests already answered (those left take lower indices), so that a client
    // that serves very many exchanges holds only those still in flight.
    void ForgetCompleted();

private:
    void Complete(std::size_t index, http::Response response);

    std::vector<Sent> sent_;
};

// The value of a request header (exact name), or "" when it has none.
std::string HeaderOf(const http::Request& request, const std::string& name);
bool HasHeader(const http::Request& request, const std::string& name);

}  // namespace zephyl::testing_support
