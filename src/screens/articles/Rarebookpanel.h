#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BusSubscriptions.h"
#include "core/EventIds.h"
#include "platform/engine/Component.h"
#include "platform/engine/OffLoop.h"
#include "platform/engine/ViewLoader.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"
#include "screens/articles/ArticleRules.h"

namespace zephyl {

class EventArgs;
class WebData;
class RareBookViewItem;

namespace ui {
class Toggle;
class ToggleGroup;
}  // namespace ui

// The article catalogue, the page of the second tab: a row of category toggles over the list
// of that category's articles. It fetches lists and articles and hands each article to the
// reader, so the reader's next button works only while the catalogue exists.
//
// A list of any length keeps the main loop going: a big answer is parsed off it, and items are
// added a slice a frame, answers in the order they came.
class Rarebookpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::Rarebookpanel;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    void OnToggleSelected(const ui::Toggle& selected);
    void OnHttpReceiveEvent(EventSender sender, const EventArgs* args);
    void OnArticleList(const WebData& w);
    // Adds the items of the answers taken, a slice a frame, until none is left.
    engine::Routine AddPendingItems();
    void AddItem(const engine::ViewLoader::Copies& items,
                 std::shared_ptr<const engine::ViewLoader::Copies> cards,
                 const ArticleSummary& summary, std::size_t position);
    void OnArticleView(const WebData& w);
    void RequestList() const;
    void ClearItems();

    engine::Weak<engine::Element> viewItem;
    engine::Weak<engine::Element> contentParent;
    engine::Weak<ui::ToggleGroup> toggleGroup;
    std::int32_t currentShowType = 1;
    std::string _subtitle{kFirstCategorySubtitle};
    std::vector<engine::Weak<RareBookViewItem>> viewItemList;

    // A list answer taken but not yet all in the list: its summaries, or their parsing (none
    // when the answer's code was not 0), and how many are in.
    struct PendingList {
        using Parsed = std::optional<std::vector<ArticleSummary>>;
        std::optional<engine::OffLoop<Parsed>> parsing;
        std::vector<ArticleSummary> summaries;
        std::optional<engine::ViewLoader::Copies> items;          // of the item template
        std::shared_ptr<const engine::ViewLoader::Copies> cards;  // of its card
        std::size_t added = 0;
    };
    std::deque<PendingList> pending_;
    bool adding_ = false;

    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
