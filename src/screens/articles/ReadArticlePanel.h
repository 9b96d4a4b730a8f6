#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"
#include "screens/common/ArticleReader.h"

namespace zephyl {

class WebData;
namespace ui {
class Button;
class Text;
class WebView;
}  // namespace ui

// The article reader, over the catalogue: the title, the article's HTML in the web view, and a
// button to the next article of the catalogue's list. It never asks for an article or reads an
// answer itself: the catalogue fetches each one and hands it over through LoadHtml.
class ReadArticlePanel final : public engine::Component, public ArticleReader {
public:
    static constexpr std::string_view kTypeName = ScreenName::ReadArticlePanel;

    void LoadHtml(const EVENT_NOTIFYWEBVIEWLOADEventArgs& args) override;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    // Waits, a frame at a time, for the web view to be ready, then loads the article held then
    // (the newest, when a second arrived in the meantime).
    engine::Routine LoadWebView();
    // The next button reads as loading while the next article is on its way, and while a long
    // article is laid out.
    engine::Routine ShowLoadingNext();
    engine::Routine ShowLoadingArticle();
    bool ArticleLoading() const;
    void ShowNext();
    void Close();

    engine::Weak<ui::Button> btn_close;
    engine::Weak<ui::Button> btn_next;
    engine::Weak<ui::Button> btn_quit;
    engine::Weak<ui::WebView> read_webView;
    engine::Weak<ui::Text> article_title;
    std::string next_id;
    std::string next_index;
    std::string title_str;
    std::string content_str;
    // The request for the next article while it is on its way: the exchange's record lives until
    // it has been delivered or dropped.
    std::weak_ptr<WebData> nextRequest_;
    // When it was asked for, in engine time.
    double nextAskedAt_ = -1e9;
};

}  // namespace zephyl
