#pragma once

#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace zephyl::devserver {

class ArticleCatalogue;
class Envelope;
class Sessions;
class FlowOverrides;

// Puts the article endpoints on the HTTP server:
//   GET /applet/api/v1/rarebook/article/list/CATEGORY  the category's articles, in the common
//                                                      answer shape (ArticleCatalogue::ListData)
//   GET /applet/api/v1/rarebook/article/view/ID        {"article": {"id", "title", "category",
//                                                      "body"}}, code 1009 for an unknown id
//   GET /covers/ID.png                                 the cover picture, without a credential
//                                                      (404: none)
// The two answers are sealed as the app reads a GET: AES under the key handed out with the
// caller's credential when it has one in this run, plain JSON otherwise. `origin` gives the
// server's own "https://127.0.0.1:PORT", which the cover addresses (and the pictures of the
// articles' bodies) start with. The answers carry what a flow changed for the caller
// (`overrides`: the titles, the corpus in place of the lists).
void AddArticleRoutes(httplib::Server& server, const ArticleCatalogue& catalogue,
                      const FlowOverrides& overrides, Sessions& sessions, const Envelope& envelope,
                      std::function<std::string()> origin);

}  // namespace zephyl::devserver
