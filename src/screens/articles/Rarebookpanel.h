#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BusSubscriptions.h"
#include "core/EventIds.h"
#include "platform/engine/Component.h"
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
    void OnArticleView(const WebData& w);
    void RequestList() const;
    void ClearItems();

    engine::Weak<engine::Element> viewItem;
    engine::Weak<engine::Element> contentParent;
    engine::Weak<ui::ToggleGroup> toggleGroup;
    std::int32_t currentShowType = 1;
    std::string _subtitle{kFirstCategorySubtitle};
    std::vector<engine::Weak<RareBookViewItem>> viewItemList;

    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
