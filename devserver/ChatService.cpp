#include "ChatService.h"

#include <httplib.h>

#include <memory>
#include <stdexcept>

#include "ChatLog.h"
#include "ReplyGenerator.h"

namespace zephyl::devserver {
namespace {

using json::Json;

std::string TextMember(const Json& body, const char* name) {
    const Json* member = json::Member(body, name);
    return member && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

ChatService::ChatService(ChatLog& log, Forward forward) : log_(log), forward_(std::move(forward)) {}

Answer ChatService::Complete(std::optional<std::int64_t> userId, const Json& body) {
    if (!userId) return Failure(kAnswerUnknownCredential, "unknown credential");
    const std::string content = TextMember(body, "content");
    if (content.empty()) return Failure(kChatEmptyContent, "content must be a non-empty text");
    log_.Add(*userId, json::Serialize(body));
    if (log_.TakeRefusal(*userId))
        return Failure(kChatRefusedOnRequest, "refused as the development endpoint asked");
    Answer answer;
    if (std::optional<std::string> reply = log_.TakeReply(*userId)) {
        answer.data["content"] = Json::array({std::move(*reply)});
        return answer;
    }
    if (forward_) return Forwarded(body);
    answer.data["content"] = ComposeReplies(TextMember(body, "lang_style"), content);
    return answer;
}

Answer ChatService::Forwarded(const Json& body) {
    const std::optional<std::string> text = forward_(json::Serialize(body));
    const std::optional<Json> answer = text ? json::Parse(*text) : std::nullopt;
    const Json* code = answer ? json::Member(*answer, "code") : nullptr;
    // No reply, unreadable JSON and a missing or non-integer code all end here. A non-zero code is
    // passed on as the service's own answer.
    if (!code || !code->is_number_integer())
        return Failure(kChatServiceFailed, "the chat service gave no answer of the common shape");
    Answer relayed;
    relayed.code = code->get<std::int32_t>();
    relayed.message = TextMember(*answer, "msg");
    if (const Json* data = json::Member(*answer, "data"); data && data->is_object())
        relayed.data = *data;
    return relayed;
}

ChatService::Forward ForwardTo(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::string prefix = address.substr(0, scheme);
    if (scheme == std::string::npos || (prefix != "http" && prefix != "https") ||
        address.size() == scheme + 3)
        throw std::invalid_argument(
            "the chat service's address must start with http:// or "
            "https:// and name a host, got '" +
            address + "'");
    // The search starts behind "://", at 7 for "http", so that those slashes are not taken for the
    // path. Without a path the origin is the whole address.
    const std::size_t pathStart = address.find('/', scheme + 3);
    const std::string origin = address.substr(0, pathStart);
    const std::string path = pathStart == std::string::npos ? "/" : address.substr(pathStart);
    // One client for every call; it serialises its calls, which the worker threads rely on.
    auto client = std::make_shared<httplib::Client>(origin);
    client->set_connection_timeout(5);
    client->set_read_timeout(30);
    // A std::function must be copyable, so the client is shared and copies of the Forward post
    // through the same one.
    return [client, path](const std::string& body) -> std::optional<std::string> {
        const httplib::Result result = client->Post(path.c_str(), body, "application/json");
        if (!result || result->status != 200) return std::nullopt;
        return result->body;
    };
}

}  // namespace zephyl::devserver
