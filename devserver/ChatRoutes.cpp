/*
 * Turns a posted chat completion into a call of ChatService and its answer back into JSON. The
 * encryption header and the body's shape are checked first and end in HTTP 400; what fails after
 * that travels as a code inside the JSON.
 */
#include "ChatRoutes.h"

#include <httplib.h>

#include <optional>
#include <string>

#include "ChatService.h"
#include "Sessions.h"

namespace zephyl::devserver {
namespace {

constexpr const char* kChatCompletionPath = "/aimodel/api/v1/capacity/create_chat_completion";

void BadRequest(httplib::Response& res, const char* reason) {
    res.status = 400;
    res.set_content(std::string(reason) + "\n", "text/plain");
}

}  // namespace

// The handler keeps references, so both services must live as long as the server does.
void AddChatRoutes(httplib::Server& server, ChatService& chat, Sessions& sessions) {
    server.Post(kChatCompletionPath, [&chat, &sessions](const httplib::Request& req,
                                                        httplib::Response& res) {
        if (req.get_header_value("X-Hlmci") == "1")
            return BadRequest(res, "the chat completion travels unencrypted");
        const std::optional<json::Json> body = json::Parse(req.body);
        if (!body || !body->is_object()) return BadRequest(res, "the body must be a JSON object");
        // An unknown credential goes on as an empty user id, which Complete answers with a failure
        // code.
        const std::optional<Caller> caller = sessions.Find(req.get_header_value("Authorization"));
        const Answer answer =
            chat.Complete(caller ? std::optional(caller->userId) : std::nullopt, *body);
        res.set_content(json::Serialize(ShapeOf(answer)), "application/json");
    });
}

}  // namespace zephyl::devserver
