/*
 * Downloads one picture, shows it in the element's Image and gives it up on demand. Show, OnEnable
 * and OnFrame go through StartIfWanted, which starts a fetch only when none is under way; Finish
 * turns the answer into a sprite and a budget claim, and LetGo takes the sprite off again. The
 * token in fetching_ is both the sign of a running download and the proof that its answer is still
 * wanted.
 */
#include "platform/webrequest/DownloadedImage.h"

#include <utility>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::webrequest {

DownloadedImage::DownloadedImage() = default;
DownloadedImage::~DownloadedImage() = default;

void DownloadedImage::Show(std::string address) {
    // The old token goes first, so a late answer for the previous address is ignored. The fresh
    // picture_ must then be told anew whether it shows.
    fetching_.reset();
    LetGo();
    picture_ = {};
    picture_.SetShown(IsActive());
    warnedNoRoom_ = false;
    address_ = std::move(address);
    StartIfWanted();
}

void DownloadedImage::OnEnable() {
    picture_.SetShown(true);
    StartIfWanted();
}

void DownloadedImage::OnFrame(float) {
    // The renderer asks for pixels it was allowed to keep for itself, so the sprite is dropped and
    // the call below can fetch the picture again in this same frame.
    if (sprite_ && sprite_->texture->PixelsAskedFor()) {
        LetGo();
        picture_.LoadAgain();
    }
    // Asked each frame, since budget room or a picture source may turn up without any call to this
    // component.
    StartIfWanted();
}

void DownloadedImage::OnDisable() {
    picture_.SetShown(false);
    // A picture that came while nobody looked would hold its room unclaimed: ask again later.
    if (fetching_) {
        fetching_.reset();
        picture_.Dropped();
    }
}

void DownloadedImage::OnDestroy() {
    fetching_.reset();
    LetGo();
}

void DownloadedImage::StartIfWanted() {
    if (!address_ || fetching_ || !IsActive()) return;
    ui::UiSystem& ui = ui::UiSystem::Of(*this);
    ui::WebPictureSource* pictures = ui.GetWebPictures();
    if (!pictures || !picture_.NeedsLoading(ui.Pictures(), true)) return;
    picture_.StartLoading();
    fetching_ = std::make_shared<const bool>(true);
    // The callbacks get only a weak copy; a shared one would keep the token alive and the answer
    // would always look wanted. `self` covers a component that is gone, `wanted` one that has
    // moved on.
    const std::weak_ptr<const bool> wanted = fetching_;
    const engine::Weak<DownloadedImage> self(this);
    pictures->Fetch(
        *address_,
        [self, wanted](ui::WebPictureLoad load) {
            DownloadedImage* image = self.Get();
            if (image && !wanted.expired()) image->Finish(load);
        },
        [wanted] { return !wanted.expired(); });
}

void DownloadedImage::Finish(const ui::WebPictureLoad& load) {
    fetching_.reset();
    ui::PictureBudget& budget = ui::UiSystem::Of(*this).Pictures();
    ui::Image* image = GetElement().GetComponent<ui::Image>();
    if (load.picture) {
        const std::shared_ptr<const ui::Texture>& texture = load.picture;
        // Downloaded again when a renderer needs them anew, the pixels need not stay beside
        // their upload.
        texture->LetRendererKeepPixels();
        auto sprite = std::make_shared<ui::Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, static_cast<float>(texture->width),
                        static_cast<float>(texture->height)};
        sprite->pivot = {0, 0};
        sprite_ = std::move(sprite);
        picture_.Loaded(budget.ClaimPicture(texture->Bytes(), [this] { LetGo(); }));
        if (!image) return;
        // Noted once, before white replaces it, so LetGo has the image's own colour to put back.
        if (!placeholder_) placeholder_ = image->GetColor();
        image->SetSprite(sprite_);
        image->SetColor({255, 255, 255, 255});
    } else if (load.noRoom) {
        // Said once; the placeholder shows meanwhile.
        if (!std::exchange(warnedNoRoom_, true)) GetEngine().Log().Warning(load.error);
        picture_.NoRoom(budget, load.roomNeeded);
    } else {
        GetEngine().Log().Error(load.error);
        picture_.Failed();
    }
}

void DownloadedImage::LetGo() {
    if (!sprite_) return;
    ui::Image* image = GetElement().GetComponent<ui::Image>();
    // Another sprite put on the image meanwhile is left alone, and so is its colour.
    if (image && image->GetSprite() == sprite_) {
        image->SetSprite(nullptr);
        if (placeholder_) image->SetColor(*placeholder_);
    }
    sprite_.reset();
}

}  // namespace zephyl::webrequest
