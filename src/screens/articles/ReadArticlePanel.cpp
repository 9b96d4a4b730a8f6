#include "screens/articles/ReadArticlePanel.h"

#include "core/DataKeys.h"
#include "net/HttpManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/articles/ArticleRules.h"
#include "screens/articles/LoadingLabel.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(ReadArticlePanel)

void ReadArticlePanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_close", btn_close);
    io.Ref("btn_next", btn_next);
    io.Ref("btn_quit", btn_quit);
    io.Ref("read_webView", read_webView);
    io.Ref("article_title", article_title);
    io.Field("next_id", next_id);
    io.Field("next_index", next_index);
    io.Field("title_str", title_str);
    io.Field("content_str", content_str);
}

void ReadArticlePanel::OnFirstShow() {
    btn_close->onClick.AddListener([this] { Close(); });
    btn_quit->onClick.AddListener([this] { Close(); });
    btn_next->onClick.AddListener([this] { ShowNext(); });
}

void ReadArticlePanel::LoadHtml(const EVENT_NOTIFYWEBVIEWLOADEventArgs& args) {
    title_str = args.title;
    next_id = args.neexid;
    content_str = args.content;
    next_index = args.neexindex;
    article_title->SetText(title_str);
    StartRoutine(LoadWebView());
}

engine::Routine ReadArticlePanel::LoadWebView() {
    while (true) {
        if (ui::WebView* view = read_webView.Get(); view && view->IsInitialized()) {
            view->LoadHtml(content_str);
            // A long article is laid out off the main loop: the next button reads as loading
            // until it shows.
            if (view->Loading()) StartRoutine(ShowLoadingArticle());
            co_return;
        }
        co_await engine::EndOfFrame();
    }
}

void ReadArticlePanel::ShowNext() {
    // A second tap while the next article is on its way, or the second click of a double click
    // (which a quick server answers in between), would skip one.
    constexpr double kDoubleClickSeconds = 0.5;
    const double now = GetEngine().Time();
    if (!nextRequest_.expired() || now - nextAskedAt_ < kDoubleClickSeconds) return;
    nextAskedAt_ = now;
    DataManager::instance->SaveData(std::string(DataKey::DATAKET_C_READARTICLEID), next_index,
                                    false, false);
    nextRequest_ = HttpManager::instance->HttpGetFromServer(ArticleViewPath(next_id));
    StartRoutine(ShowLoadingNext());
}

engine::Routine ReadArticlePanel::ShowLoadingNext() {
    const std::optional<std::string> own = ShowLoading(btn_next);
    co_await engine::Until([this] { return nextRequest_.expired() && !ArticleLoading(); });
    ShowLoaded(btn_next, own);
}

engine::Routine ReadArticlePanel::ShowLoadingArticle() {
    const std::optional<std::string> own = ShowLoading(btn_next);
    co_await engine::Until([this] { return !ArticleLoading(); });
    ShowLoaded(btn_next, own);
}

bool ReadArticlePanel::ArticleLoading() const {
    const ui::WebView* view = read_webView.Get();
    return view && view->Loading();
}

// Passing false destroys the screen instead of keeping it, so the next opening starts with a new
// one.
void ReadArticlePanel::Close() { UIManager::instance->HideUI(ScreenName::ReadArticlePanel, false); }

}  // namespace zephyl
