#pragma once

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class ChatService;
class Sessions;

// Puts the chat-completion endpoint on the HTTP server. The app sends it outside the envelope:
// the body is plain JSON and the answer goes back plain, in the common shape, whatever key the
// caller holds. The caller is named by its "Authorization" credential. An encrypted body, or one
// that is not a JSON object, gets HTTP 400.
void AddChatRoutes(httplib::Server& server, ChatService& chat, Sessions& sessions);

}  // namespace zephyl::devserver
