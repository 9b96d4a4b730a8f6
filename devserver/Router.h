#pragma once

#include <httplib.h>

#include <cstddef>

namespace zephyl::devserver {

class ConnectionStream;

// The server's routes on cpp-httplib's request parsing and dispatch, without the library's
// connection handling, which holds a worker for as long as a client keeps its connection open:
// ConnectionFront reads requests off the connections and hands each one to ServeOne.
//
// A request reads at most 64 KiB of request line and headers, and then at most the body limit: a
// request whose declared body is over the limit, or whose length cannot be read, is answered
// (413, 400) before anything else and without reading its body; one that has no declared length
// is cut off at the limit (400). Its connection closes.
class Router final : public httplib::Server {
public:
    explicit Router(std::size_t mostBodyBytes);

    // Reads one request from `stream` and answers it. False when the connection must close: the
    // request could not be read or answered or was over a limit, or the client or the answer said
    // so.
    bool ServeOne(ConnectionStream& stream);

    // What runs before routing, once the body limit let the request through.
    void SetBeforeRouting(HandlerWithResponse handler) { beforeRouting_ = std::move(handler); }
    // One call per answered request, after it was written.
    void SetAccessLog(httplib::Logger log) { accessLog_ = std::move(log); }
    // The router's own hooks stay in place: use the two above.
    Server& set_pre_routing_handler(HandlerWithResponse) = delete;
    Server& set_logger(httplib::Logger) = delete;

private:
    std::size_t mostBodyBytes_;
    HandlerWithResponse beforeRouting_;
    httplib::Logger accessLog_;
};

}  // namespace zephyl::devserver
