/*
 * Shows one article in a list, with a card that exists only while the item is shown. InitData
 * keeps the article's data and the shared card copier; OnShownInList makes the card, finds its
 * parts and fills them, and OnHiddenInList destroys it again. What must outlast the card, the data
 * and the running request in reading_, stays in the item, so a card made later picks up where the
 * last one stopped.
 */
#include "screens/articles/RareBookViewItem.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "net/HttpManager.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/webrequest/DownloadedImage.h"
#include "screens/ScreenRegistry.h"
#include "screens/articles/LoadingLabel.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(RareBookViewItem)

namespace {

// The part of `copy` that stands where `part` stands in `original`.
template <class T>
engine::Weak<T> SamePartIn(const engine::Weak<T>& part, const engine::Element& original,
                           const engine::Element& copy) {
    // Finds the counterpart by its path below the original. A part on the card's root element has
    // no path to follow, so the copy itself stands for it.
    const T* stored = part.Get();
    if (!stored) return {};
    const engine::Element& element = stored->GetElement();
    const engine::Element* found =
        &element == &original ? &copy : copy.FindPath(element.PathFrom(original));
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// Reads the references into shown_, from where OnCreate moves them to stored_.
void RareBookViewItem::Describe(engine::PropertyIO& io) {
    io.Ref("card", card);
    io.Ref("icon", shown_.icon);
    io.Ref("title", shown_.title);
    io.Ref("sub_title", shown_.sub_title);
    io.Ref("btn_read", shown_.btn_read);
    io.Field("id", id);
}

void RareBookViewItem::OnCreate() {
    // As stored, the fields name the stored card's parts; from now on they name the parts of
    // the card shown.
    stored_ = std::exchange(shown_, {});
}

// Takes the card from the stored item, not from a shown one; the result is a shared pointer, so
// many items can use one copier.
RareBookViewItem::Cards RareBookViewItem::CardsOf(const engine::Element& storedItem) {
    const auto* item = storedItem.GetComponent<RareBookViewItem>();
    if (!item) throw std::logic_error("RareBookViewItem: the stored item has no RareBookViewItem");
    const engine::Element* stored = item->card.Get();
    if (!stored) throw std::logic_error("RareBookViewItem: the item has no card to show");
    return std::make_shared<const engine::ViewLoader::Copies>(
        AppServices::Current().views->CopiesOf(*stored));
}

void RareBookViewItem::InitData(const ArticleSummary& summary, std::string_view subtitle,
                                Cards cards) {
    summary_ = summary;
    subtitle_ = std::string(subtitle);
    cards_ = std::move(cards);
    id = summary.id;
    // Without a card there is nothing to fill yet; OnShownInList then fills it from the data kept
    // here.
    if (ShownInList()) Fill();
}

// Needs InitData to have run first, as that supplies the copier.
void RareBookViewItem::OnShownInList() {
    const engine::Element* stored = card.Get();
    if (!stored || !cards_)
        throw std::logic_error("RareBookViewItem: the item has no card to show");
    engine::Element& copy = cards_->MakeUnder(GetElement());
    copy.SetActive(true);
    cardShown_ = &copy;
    // Must be set before the listener and Fill below, which reach the new card only through
    // shown_.
    shown_ = {SamePartIn(stored_.icon, *stored, copy), SamePartIn(stored_.title, *stored, copy),
              SamePartIn(stored_.sub_title, *stored, copy),
              SamePartIn(stored_.btn_read, *stored, copy)};
    if (ui::Button* button = shown_.btn_read.Get()) button->onClick.AddListener([this] { Read(); });
    Fill();
    // A request begun on an earlier card is still running, so the new button shows the loading
    // text too.
    if (!reading_.expired()) StartRoutine(ShowReading());
}

void RareBookViewItem::OnHiddenInList() {
    // Ends a waiting ShowReading before its button goes; reading_ is kept, so the wait can resume
    // on the next card.
    StopAllRoutines();
    // The cover goes with the card.
    if (engine::Element* shownCard = cardShown_.Get()) shownCard->Destroy();
    cardShown_ = nullptr;
    shown_ = {};
}

void RareBookViewItem::Fill() {
    if (ui::Text* text = shown_.title.Get()) text->SetText(summary_.title);
    if (ui::Text* text = shown_.sub_title.Get()) text->SetText(subtitle_);
    LoadImage(summary_.cover);
}

void RareBookViewItem::Read() {
    // Stores the element's name, while the request below uses the article's id.
    DataManager::instance->SaveData(std::string(DataKey::DATAKET_C_READARTICLEID),
                                    GetElement().Name(), false, false);
    reading_ = HttpManager::instance->HttpGetFromServer(ArticleViewPath(id));
    StartRoutine(ShowReading());
}

// Waits on whatever reading_ holds at each check, so after a second tap the first routine waits
// for the newer request as well. The second gets no text from ShowLoading, as the label already
// reads loading, and leaves restoring it to the first.
engine::Routine RareBookViewItem::ShowReading() {
    const std::optional<std::string> own = ShowLoading(shown_.btn_read);
    co_await engine::Until([this] { return reading_.expired(); });
    ShowLoaded(shown_.btn_read, own);
}

void RareBookViewItem::LoadImage(std::string url) {
    // The stored view tints the icon as a placeholder until (and unless) its cover comes; the
    // cover is held within the app's picture budget and goes with the card.
    ui::Image* icon = shown_.icon.Get();
    if (!icon) return;
    engine::Element& element = icon->GetElement();
    auto* cover = element.GetComponent<webrequest::DownloadedImage>();
    // The component is added once per card and reused, so new data for a shown item replaces the
    // cover in place.
    if (!cover) cover = &element.AddComponent<webrequest::DownloadedImage>();
    cover->Show(std::move(url));
}

}  // namespace zephyl
