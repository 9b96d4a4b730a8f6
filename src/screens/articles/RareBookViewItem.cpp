#include "screens/articles/RareBookViewItem.h"

#include <string>
#include <utility>

#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/DataManager.h"
#include "net/HttpManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/webrequest/TextureRequest.h"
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
    StartRoutine(LoadImage(summary.cover));
}

std::string RareBookViewItem::ShownTitle() const { return title->GetText(); }

void RareBookViewItem::OnFirstShow() {
    btn_read->onClick.AddListener([this] { Read(); });
}

void RareBookViewItem::OnDestroy() {
    if (ui::Image* image = icon.Get(); image && cover_ && image->GetSprite() == cover_)
        image->SetSprite(nullptr);
    cover_.reset();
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

engine::Routine RareBookViewItem::LoadImage(std::string url) {
    // Disposed of when the routine ends, or with the item when it goes first.
    webrequest::TextureRequest request(*AppServices::Current().httpClient, std::move(url));
    co_await engine::Until([&request] { return request.IsDone(); });
    if (request.GetResult() != webrequest::TextureRequest::Result::Success) {
        GetEngine().Log().Error(request.Error());
        co_return;
    }
    const std::shared_ptr<const ui::Texture> texture = request.GetTexture();
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pivot = {0, 0};
    cover_ = std::move(sprite);
    icon->SetSprite(cover_);
    // The stored view tints the icon as a placeholder until (and unless) its cover comes.
    icon->SetColor({255, 255, 255, 255});
}

}  // namespace zephyl
