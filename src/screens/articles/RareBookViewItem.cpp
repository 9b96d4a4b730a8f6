#include "screens/articles/RareBookViewItem.h"

#include <string>
#include <utility>

#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/DataManager.h"
#include "net/HttpManager.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/webrequest/DownloadedImage.h"
#include "screens/ScreenRegistry.h"
#include "screens/articles/ArticleRules.h"
#include "screens/articles/LoadingLabel.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(RareBookViewItem)

void RareBookViewItem::Describe(engine::PropertyIO& io) {
    io.Ref("icon", icon);
    io.Ref("title", title);
    io.Ref("sub_title", sub_title);
    io.Ref("btn_read", btn_read);
    io.Field("id", id);
}

void RareBookViewItem::InitData(const ArticleSummary& summary, std::string_view subtitle) {
    title->SetText(summary.title);
    sub_title->SetText(std::string(subtitle));
    id = summary.id;
    LoadImage(summary.cover);
}

std::string RareBookViewItem::ShownTitle() const { return title->GetText(); }

void RareBookViewItem::OnFirstShow() {
    btn_read->onClick.AddListener([this] { Read(); });
}

void RareBookViewItem::Read() {
    DataManager::instance->SaveData(std::string(DataKey::DATAKET_C_READARTICLEID),
                                    GetElement().Name(), false, false);
    reading_ = HttpManager::instance->HttpGetFromServer(ArticleViewPath(id));
    StartRoutine(ShowReading());
}

engine::Routine RareBookViewItem::ShowReading() {
    const std::optional<std::string> own = ShowLoading(btn_read);
    co_await engine::Until([this] { return reading_.expired(); });
    ShowLoaded(btn_read, own);
}

void RareBookViewItem::LoadImage(std::string url) {
    // The stored view tints the icon as a placeholder until (and unless) its cover comes; the
    // cover is held within the app's picture budget and goes with the item.
    engine::Element& element = icon->GetElement();
    auto* cover = element.GetComponent<webrequest::DownloadedImage>();
    if (!cover) cover = &element.AddComponent<webrequest::DownloadedImage>();
    cover->Show(*AppServices::Current().httpClient, std::move(url));
}

}  // namespace zephyl
