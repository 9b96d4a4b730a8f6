#include "platform/webrequest/DownloadedImage.h"

#include <utility>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "platform/webrequest/TextureRequest.h"

namespace zephyl::webrequest {

DownloadedImage::DownloadedImage() = default;
DownloadedImage::~DownloadedImage() = default;

void DownloadedImage::Show(http::HttpClient& client, std::string address) {
    request_.reset();
    LetGo();
    picture_ = {};
    picture_.SetShown(IsActive());
    warnedNoRoom_ = false;
    client_ = &client;
    address_ = std::move(address);
    StartIfWanted();
}

void DownloadedImage::OnEnable() {
    picture_.SetShown(true);
    StartIfWanted();
}

void DownloadedImage::OnFrame(float) {
    if (request_ && request_->IsDone())
        Finish();
    else
        StartIfWanted();
}

void DownloadedImage::OnDisable() {
    picture_.SetShown(false);
    // A picture that came while nobody looked would hold its room unclaimed: ask again later.
    if (request_) {
        request_.reset();
        picture_.Dropped();
    }
}

void DownloadedImage::OnDestroy() {
    request_.reset();
    LetGo();
}

void DownloadedImage::StartIfWanted() {
    if (!client_ || request_ || !IsActive()) return;
    ui::PictureBudget& budget = ui::UiSystem::Of(*this).Pictures();
    if (!picture_.NeedsLoading(budget, true)) return;
    picture_.StartLoading();
    request_ = std::make_unique<TextureRequest>(*client_, budget, address_);
}

void DownloadedImage::Finish() {
    const std::unique_ptr<TextureRequest> request = std::move(request_);
    ui::PictureBudget& budget = ui::UiSystem::Of(*this).Pictures();
    ui::Image* image = GetElement().GetComponent<ui::Image>();
    switch (request->GetResult()) {
        case TextureRequest::Result::Success: {
            const std::shared_ptr<const ui::Texture> texture = request->GetTexture();
            auto sprite = std::make_shared<ui::Sprite>();
            sprite->texture = texture;
            sprite->rect = {0, 0, static_cast<float>(texture->width),
                            static_cast<float>(texture->height)};
            sprite->pivot = {0, 0};
            sprite_ = std::move(sprite);
            picture_.Loaded(budget.ClaimPicture(texture->rgba.size(), [this] { LetGo(); }));
            if (!image) return;
            if (!placeholder_) placeholder_ = image->GetColor();
            image->SetSprite(sprite_);
            image->SetColor({255, 255, 255, 255});
            return;
        }
        case TextureRequest::Result::NoRoom:
            // Said once; the placeholder shows meanwhile.
            if (!std::exchange(warnedNoRoom_, true)) GetEngine().Log().Warning(request->Error());
            picture_.NoRoom(budget, request->RoomNeeded());
            return;
        default:
            GetEngine().Log().Error(request->Error());
            picture_.Failed();
            return;
    }
}

void DownloadedImage::LetGo() {
    if (!sprite_) return;
    ui::Image* image = GetElement().GetComponent<ui::Image>();
    if (image && image->GetSprite() == sprite_) {
        image->SetSprite(nullptr);
        if (placeholder_) image->SetColor(*placeholder_);
    }
    sprite_.reset();
}

}  // namespace zephyl::webrequest
