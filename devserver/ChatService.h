#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "AccountService.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {

class ChatLog;

// Non-zero `code` values of the chat-completion answers.
enum ChatAnswerCode : std::int32_t {
    kChatEmptyContent = 2001,      // `content` is missing, not a text, or empty
    kChatServiceFailed = 2002,     // the chat service behind the endpoint gave no usable answer
    kChatRefusedOnRequest = 2003,  // a development endpoint asked for this refusal
};

// What the chat-completion endpoint does with a body: a known caller's body is logged and, unless
// a refusal was asked for it, answered with replies in `data.content`, by the reply generator or,
// when the server is set up with a chat service's address, by that service, which gets the body as
// it came and whose answer of the common shape is handed back unchanged.
class ChatService {
public:
    // Posts the JSON text to the chat service and returns its answer text, none when it did not
    // answer with status 200.
    using Forward = std::function<std::optional<std::string>(const std::string& body)>;

    // Without `forward` the reply generator answers.
    ChatService(ChatLog& log, Forward forward);

    Answer Complete(std::optional<std::int64_t> userId, const json::Json& body);

private:
    Answer Forwarded(const json::Json& body);

    ChatLog& log_;
    Forward forward_;
};

// A Forward that posts to `address` (http:// or https://, with an optional path) with a
// 30-second limit. Throws std::invalid_argument for an address it cannot use.
ChatService::Forward ForwardTo(const std::string& address);

}  // namespace zephyl::devserver
