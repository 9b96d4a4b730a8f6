#include "ArticleRoutes.h"

#include <httplib.h>

#include <optional>

#include "AccountService.h"
#include "ArticleCatalogue.h"
#include "Envelope.h"
#include "FlowOverrides.h"
#include "Sessions.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// The app decrypts every GET answer once it holds a key, and the key it holds is the one handed
// out with the credential it sends (it signs in by device at every start).
// The list's "article" is an array of articles, the view's one article: either carries the
// caller's titles.
void SendAnswer(Answer answer, const FlowOverrides& overrides, Sessions& sessions,
                const Envelope& envelope, const httplib::Request& req, httplib::Response& res) {
    const std::optional<Caller> caller = sessions.Find(req.get_header_value("Authorization"));
    if (answer.data.contains("article"))
        overrides.ApplyTitle(UserOf(caller), answer.data["article"]);
    const std::string text = json::Serialize(ShapeOf(answer));
    if (caller && caller->aesKey)
        res.set_content(envelope.Seal(text, *caller->aesKey), "text/plain");
    else
        res.set_content(text, "application/json");
}

Answer View(const ArticleCatalogue& catalogue, const std::string& id, const std::string& origin) {
    const Article* article = catalogue.Find(id);
    if (!article) return Failure(kAnswerUnknownArticle, "no such article");
    std::string body = article->body;
    constexpr std::string_view kOrigin = "{{origin}}";
    for (std::size_t at = body.find(kOrigin); at != std::string::npos;
         at = body.find(kOrigin, at + origin.size()))
        body.replace(at, kOrigin.size(), origin);
    Answer answer;
    answer.data["article"] = Json{{"id", article->id},
                                  {"title", article->title},
                                  {"category", article->category},
                                  {"body", std::move(body)}};
    return answer;
}

}  // namespace

void AddArticleRoutes(httplib::Server& server, const ArticleCatalogue& catalogue,
                      const FlowOverrides& overrides, Sessions& sessions, const Envelope& envelope,
                      std::function<std::string()> origin) {
    server.Get(R"(/applet/api/v1/rarebook/article/list/([^/]+))",
               [&catalogue, &overrides, &sessions, &envelope, origin](const httplib::Request& req,
                                                                      httplib::Response& res) {
                   Answer answer;
                   const std::optional<Caller> caller =
                       sessions.Find(req.get_header_value("Authorization"));
                   answer.data = catalogue.ListData(req.matches[1].str(), origin(),
                                                    overrides.ShowsCorpus(UserOf(caller)));
                   overrides.ApplyListLength(UserOf(caller), answer.data["article"]);
                   SendAnswer(std::move(answer), overrides, sessions, envelope, req, res);
               });
    server.Get(R"(/applet/api/v1/rarebook/article/view/([^/]+))",
               [&catalogue, &overrides, &sessions, &envelope, origin](const httplib::Request& req,
                                                                      httplib::Response& res) {
                   SendAnswer(View(catalogue, req.matches[1].str(), origin()), overrides, sessions,
                              envelope, req, res);
               });
    server.Get(R"(/covers/(\d+)\.png)",
               [&catalogue](const httplib::Request& req, httplib::Response& res) {
                   const std::optional<std::string> png = catalogue.CoverPng(req.matches[1].str());
                   if (!png) {
                       res.status = 404;
                       res.set_content("no such cover\n", "text/plain");
                       return;
                   }
                   res.set_content(*png, "image/png");
               });
}

}  // namespace zephyl::devserver
