/*
 * Keeps the pictures of one document in step with what its view shows and with the shared budget.
 * After a layout, Show marks which pictures are in view and starts the loads needed; a carried
 * picture is decoded on the spot, one by address is fetched, and both end in Take, which claims
 * room and passes the pixels to the document. The budget takes pixels back through Release. While
 * paused, Take and Release queue their news in waiting_, and Resume replays it.
 */
#include "platform/ui/WebViewPictures.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

WebViewPictures::WebViewPictures(UiSystem& ui, Changed changed, LetGo letGo)
    : ui_(ui), changed_(std::move(changed)), letGo_(std::move(letGo)) {}

void WebViewPictures::Start(WebDocument* document) {
    // Replacing the token expires the weak copies earlier fetches hold, so a late answer cannot
    // land on the picture of the same number in the new document.
    current_ = std::make_shared<const bool>(true);
    pictures_.clear();
    held_.clear();
    warnedNoRoom_ = false;
    paused_ = false;
    waiting_.clear();
    document_ = document;
}

void WebViewPictures::Pause() { paused_ = true; }

void WebViewPictures::Resume() {
    paused_ = false;
    bool layOutAgain = false;
    bool repaint = false;
    // Replayed in order, so a picture that came and was then taken back ends as taken back.
    // HandOver stands left of the || because each entry must reach the document, even once a new
    // layout is certain.
    for (const auto& [picture, load] : std::exchange(waiting_, {})) {
        layOutAgain = HandOver(picture, load) || layOutAgain;
        repaint = repaint || (load && load->picture);
    }
    if (layOutAgain || repaint) changed_(layOutAgain);
}

bool WebViewPictures::HandOver(std::size_t picture, const std::optional<WebPictureLoad>& load) {
    if (!load) {
        document_->TakeBackPicture(picture);
        return false;
    }
    return document_->SetPicture(picture, *load);
}

void WebViewPictures::Show(float top, float bottom) {
    if (!document_ || paused_) return;
    const std::size_t count = document_->PictureCount();
    pictures_.resize(count);
    held_.resize(count, nullptr);
    std::vector<bool> shown(count, false);
    for (const WebPaintItem& item : document_->Paint()) {
        const auto* picture = std::get_if<WebPicture>(&item);
        if (!picture || picture->picture >= count) continue;
        // Only what the clip leaves counts: a rect from 100 to 150 clipped to 120 to 220 leaves
        // 120 to 150, which a view ending at 120 does not show.
        const float from = std::max(picture->rect.y, picture->clip.y);
        const float to = std::min(picture->rect.y + picture->rect.height,
                                  picture->clip.y + picture->clip.height);
        if (from < to && from < bottom && to > top) shown[picture->picture] = true;
    }
    // All told first, so that room for what shows now comes from what no longer does.
    for (std::size_t i = 0; i < count; ++i) pictures_[i].SetShown(shown[i]);
    // A carried picture can reach changed_ from within Load, hence the fresh look at document_
    // each round. Pictures of unknown size load even out of view.
    for (std::size_t i = 0; i < count && document_; ++i)
        if (pictures_[i].NeedsLoading(ui_.Pictures(), shown[i] || !document_->PictureSized(i)))
            Load(i);
}

void WebViewPictures::HideAll() {
    for (BudgetedPicture& picture : pictures_) picture.SetShown(false);
}

void WebViewPictures::Load(std::size_t picture) {
    const std::string& address = document_->PictureAddress(picture);
    if (address.empty()) {
        pictures_[picture].StartLoading();
        Take(picture, document_->DecodePicture(picture, ui_.Pictures()));
        return;
    }
    WebPictureSource* source = ui_.GetWebPictures();
    // Returns before StartLoading, so the picture is not marked as loading with no answer to come.
    if (!source) return;
    pictures_[picture].StartLoading();
    const std::weak_ptr<const bool> current = current_;
    source->Fetch(
        address,
        [this, current, picture](WebPictureLoad load) {
            if (!current.expired()) Take(picture, load);
        },
        [current] { return !current.expired(); });
}

void WebViewPictures::Take(std::size_t number, const WebPictureLoad& load) {
    BudgetedPicture& picture = pictures_[number];
    PictureBudget& budget = ui_.Pictures();
    if (load.picture) {
        held_[number] = load.picture.get();
        picture.Loaded(
            budget.ClaimPicture(load.picture->Bytes(), [this, number] { Release(number); }));
    } else if (load.noRoom) {
        picture.NoRoom(budget, load.roomNeeded);
        if (!std::exchange(warnedNoRoom_, true))
            ui_.GetEngine().Log().Warning("web view picture: " + load.error +
                                          ", shown as its placeholder");
    } else {
        picture.Failed();
        if (!load.error.empty()) ui_.GetEngine().Log().Warning("web view picture: " + load.error);
    }
    // The budget's side is settled by now; only the document has to wait.
    if (paused_) {
        waiting_.emplace_back(number, load);
        return;
    }
    // A picture that cannot be had keeps its placeholder as it is: nothing to paint again.
    const bool layOutAgain = HandOver(number, load);
    if (load.picture || layOutAgain) changed_(layOutAgain);
}

void WebViewPictures::Release(std::size_t picture) {
    // The pointer merely tells letGo_ which pixels to drop. The view is told even while paused,
    // when the document's own turn comes later.
    const Texture* pixels = std::exchange(held_[picture], nullptr);
    if (paused_)
        waiting_.emplace_back(picture, std::nullopt);
    else
        HandOver(picture, std::nullopt);
    letGo_(pixels);
}

}  // namespace zephyl::ui
