#include "Router.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "ConnectionStream.h"

namespace zephyl::devserver {
namespace {

constexpr std::size_t kMostHeadBytes = 64 * 1024;

// The library tells its caller only whether the client asked to close. An answer that says
// "Connection: close" (one whose request body was left unread) is seen by the access-log hook,
// which runs on the thread that serves the request: it marks the request ServeOne is serving.
thread_local bool* tAnswerCloses = nullptr;

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", "text/plain");
    // The body was not read: what is left of it on the connection is no next request.
    res.set_header("Connection", "close");
}

std::string Size(std::size_t bytes) {
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                   : std::to_string(bytes) + " bytes";
}

}  // namespace

Router::Router(std::size_t mostBodyBytes) : mostBodyBytes_(mostBodyBytes) {
    // The library writes an answer from a content provider only while its own listening socket
    // is open, and the router has none: a number no socket can have stands for it. Stopping ends
    // such an answer as any other, by failing its writes.
    svr_sock_ = std::numeric_limits<int>::max();
    Server::set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("Content-Length")) {
            const std::string declared = req.get_header_value("Content-Length");
            const char* end = declared.data() + declared.size();
            std::uint64_t length = 0;
            const auto [stop, error] = std::from_chars(declared.data(), end, length);
            if (error == std::errc::result_out_of_range ||
                (error == std::errc() && stop == end && length > mostBodyBytes_)) {
                Refuse(res, 413, "the body is over the limit of " + Size(mostBodyBytes_));
                return HandlerResponse::Handled;
            }
            if (error != std::errc() || stop != end) {
                Refuse(res, 400, "Content-Length is not a number");
                return HandlerResponse::Handled;
            }
        }
        return beforeRouting_ ? beforeRouting_(req, res) : HandlerResponse::Unhandled;
    });
    Server::set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (tAnswerCloses != nullptr && res.get_header_value("Connection") == "close")
            *tAnswerCloses = true;
        if (accessLog_) accessLog_(req, res);
    });
}

bool Router::ServeOne(ConnectionStream& stream) {
    bool answerCloses = false;
    struct Marking {
        explicit Marking(bool* mark) { tAnswerCloses = mark; }
        ~Marking() { tAnswerCloses = nullptr; }
    } marking(&answerCloses);
    bool clientCloses = false;
    stream.LimitReads(kMostHeadBytes);
    // Called once the head is read, before the body is.
    const auto headRead = [this, &stream](httplib::Request&) { stream.LimitReads(mostBodyBytes_); };
    const bool answered = process_request(stream, false, clientCloses, headRead);
    return answered && !clientCloses && !answerCloses && !stream.OverLimit();
}

}  // namespace zephyl::devserver
