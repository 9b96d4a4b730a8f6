#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ViewLoader.h"
#include "platform/engine/Weak.h"
#include "platform/ui/LazyColumn.h"
#include "screens/articles/ArticleRules.h"

namespace zephyl {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class WebData;

// One article of the catalogue's list: its cover, title, the category's subtitle and the read
// button. The element is named by its position in the list, which is what the read button
// stores for the reader's navigation.
//
// The item keeps its article; what it shows (a copy of `card`, the stored view's card, whose
// parts `icon`, `title`, `sub_title` and `btn_read` name in the stored view) exists only while
// the list shows the item, so a list of any length holds cards for the items on screen and
// fetches only their covers.
class RareBookViewItem final : public ui::ListItem {
public:
    static constexpr std::string_view kTypeName = "RareBookViewItem";
    // The copies of the card the items made from one stored item show, described once for all.
    using Cards = std::shared_ptr<const engine::ViewLoader::Copies>;

    // The cards of the items copied from `storedItem`, an element holding a RareBookViewItem.
    static Cards CardsOf(const engine::Element& storedItem);
    // Takes the article; its card, one of `cards`, shows it, and fetches the cover, while the
    // item is shown.
    void InitData(const ArticleSummary& summary, std::string_view subtitle, Cards cards);
    const std::string& Id() const { return id; }
    // The title the item shows.
    const std::string& ShownTitle() const { return summary_.title; }

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnCreate() override;
    void OnShownInList() override;
    void OnHiddenInList() override;

private:
    // The parts of a card, as fields name them.
    struct Parts {
        engine::Weak<ui::Image> icon;
        engine::Weak<ui::Text> title;
        engine::Weak<ui::Text> sub_title;
        engine::Weak<ui::Button> btn_read;
    };

    void Fill();
    // Shows the cover from its address (webrequest::DownloadedImage on the card's icon); the icon
    // keeps its picture when that fails.
    void LoadImage(std::string url);
    void Read();
    // The read button reads as loading while its article is on its way.
    engine::Routine ShowReading();

    engine::Weak<engine::Element> card;
    Parts shown_;   // the fields: parts of the card shown, none while the item is not
    Parts stored_;  // the same parts of the stored card
    std::string id;
    ArticleSummary summary_;
    std::string subtitle_;
    Cards cards_;
    engine::Weak<engine::Element> cardShown_;
    std::weak_ptr<WebData> reading_;
};

}  // namespace zephyl
