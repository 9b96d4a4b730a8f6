#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephyl::http {

// Header names are compared without regard to case, as HTTP requires.
bool SameHeaderName(std::string_view a, std::string_view b);

struct Header {
    std::string name;
    std::string value;
};

struct Request {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::vector<Header> headers;
    std::string body;  // bytes, sent as they are (POST only)
    int connectTimeoutSeconds = 5;
};

struct Response {
    enum class State { Completed, TransportFailed };

    State state = State::TransportFailed;
    long status = 0;
    std::vector<Header> headers;  // in the order received
    std::string body;
    std::string error;  // what went wrong in transport; never holds a body

    // The first value of an answer header, matched without regard to case.
    std::optional<std::string> HeaderValue(std::string_view name) const;
};

// Transfers requests in the background. Completions are called on the main
// loop (from the engine's pump stage), never on a transfer thread, and each
// request completes exactly once while the client lives.
class HttpClient {
public:
    using Completion = std::function<void(Response)>;

    virtual ~HttpClient() = default;
    virtual void Send(Request request, Completion onComplete) = 0;
    // Requests sent whose completion has not been called yet.
    virtual std::size_t InFlight() const = 0;
};

}  // namespace zephyl::http
