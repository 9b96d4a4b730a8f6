#include "screens/articles/Rarebookpanel.h"

#include <stdexcept>
#include <string>

#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/EventArgs.h"
#include "net/AccountAnswer.h"
#include "net/AnswerRoutes.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/ViewLoader.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/articles/RareBookViewItem.h"
#include "screens/common/ArticleReader.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Rarebookpanel)

namespace {

constexpr std::string_view kToggleSubtitle = "Label (1)";
// An answer bigger than this is parsed off the main loop (a few hundred articles).
constexpr std::size_t kParseOffLoopBytes = 64 * 1024;
// Items added in one frame: a few milliseconds of copying, whatever the list's length.
constexpr std::size_t kItemsPerFrame = 200;

// The summaries of a list answer; none when its code is not 0.
std::optional<std::vector<ArticleSummary>> SummariesOf(std::string_view text) {
    const json::Json answer = ParseAnswer(text);
    if (ReadCode(answer) != 0) return std::nullopt;
    return ArticleSummaries(answer);
}

// The toggles in the tree under `element` that are active, depth-first.
void CollectActiveToggles(const engine::Element& element, std::vector<ui::Toggle*>& toggles) {
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        const engine::Element& child = *element.Child(i);
        // An inactive child is skipped together with everything below it, so toggles under it get
        // no listener.
        if (!child.ActiveInHierarchy()) continue;
        if (auto* toggle = child.GetComponent<ui::Toggle>()) toggles.push_back(toggle);
        CollectActiveToggles(child, toggles);
    }
}

}  // namespace

void Rarebookpanel::Describe(engine::PropertyIO& io) {
    io.Ref("viewItem", viewItem);
    io.Ref("contentParent", contentParent);
    io.Ref("toggleGroup", toggleGroup);
    io.Field("currentShowType", currentShowType);
    io.Field("_subtitle", _subtitle);
    io.RefList("viewItemList", viewItemList);
}

void Rarebookpanel::OnFirstShow() {
    std::vector<ui::Toggle*> toggles;
    CollectActiveToggles(toggleGroup->GetElement(), toggles);
    for (ui::Toggle* toggle : toggles) {
        // The listener holds the toggle weakly, so a change reported after the toggle is gone does
        // nothing. Changes to off are ignored, so moving from one toggle to another requests one
        // list rather than two.
        engine::Weak<ui::Toggle> weak = toggle;
        toggle->onValueChanged.AddListener([this, weak](bool on) {
            if (on && weak) OnToggleSelected(*weak);
        });
    }
    // Subscribing comes before the first request so that its answer cannot be missed.
    subscriptions_.Add(EventId::HTTPEVENT_RECEIVE, this, &Rarebookpanel::OnHttpReceiveEvent);
    RequestList();
}

void Rarebookpanel::OnToggleSelected(const ui::Toggle& selected) {
    GetEngine().Log().Info("选中的Toggle: " + selected.GetElement().Name());
    // The category comes from the group's first active toggle; the toggle that raised the change
    // is only logged.
    const ui::Toggle* first = toggleGroup->GetFirstActiveToggle();
    if (!first) return;
    const std::optional<int> category = CategoryOfToggleName(first->GetElement().Name());
    // A toggle that names no category is not one of the catalogue's: the list stays.
    if (!category) return;
    // The category must be set before RequestList, which builds the path from it, and
    // OnHttpReceiveEvent compares later answers with the same path. A toggle named "3" makes 3 the
    // current category.
    currentShowType = *category;
    const engine::Element* label = first->GetElement().FindChild(kToggleSubtitle);
    const ui::Text* subtitle = label ? label->GetComponent<ui::Text>() : nullptr;
    _subtitle = subtitle ? subtitle->GetText() : std::string();
    ClearItems();
    RequestList();
}

void Rarebookpanel::ClearItems() {
    pending_.clear();
    // The content holds the items alone. They leave the list at once and are destroyed over the
    // next frames: ten thousand of them would stall a frame.
    contentParent->DestroyChildrenOverFrames();
    viewItemList.clear();
}

void Rarebookpanel::RequestList() const {
    HttpManager::instance->HttpGetFromServer(ArticleListPath(currentShowType));
}

void Rarebookpanel::OnHttpReceiveEvent(EventSender /*sender*/, const EventArgs* args) {
    // Failed exchanges are never delivered. Only the current category's list is taken: a late
    // answer for a category left since would mix two lists.
    const std::string currentList = ArticleListPath(currentShowType);
    // A list answer is routed by the full path of the current category. An article's path ends in
    // its id, which varies, so that route looks for the fixed part within the address.
    RouteAnswer(
        *this, args,
        {
            {currentList, &Rarebookpanel::OnArticleList},
            {ServerPath::articleView, &Rarebookpanel::OnArticleView, AddressMatch::Contains},
        });
}

void Rarebookpanel::OnArticleList(const WebData& w) {
    PendingList list;
    if (w.receivedData.size() > kParseOffLoopBytes) {
        list.parsing.emplace([text = w.receivedData] { return SummariesOf(text); });
    } else {
        std::optional<std::vector<ArticleSummary>> summaries = SummariesOf(w.receivedData);
        if (!summaries) return;
        list.summaries = std::move(*summaries);
    }
    // An answer for the category shown is added to what is there: only a switch empties it.
    pending_.push_back(std::move(list));
    if (!adding_) StartRoutine(AddPendingItems());
}

engine::Routine Rarebookpanel::AddPendingItems() {
    adding_ = true;
    while (!pending_.empty()) {
        // A switch of category may empty the queue meanwhile.
        co_await engine::Until([this] {
            return pending_.empty() || !pending_.front().parsing ||
                   pending_.front().parsing->IsDone();
        });
        if (pending_.empty()) break;
        PendingList& list = pending_.front();
        if (list.parsing) {
            PendingList::Parsed parsed;
            try {
                parsed = list.parsing->Take();
            } catch (...) {
                pending_.pop_front();
                adding_ = false;
                throw;
            }
            list.parsing.reset();
            if (!parsed) {
                pending_.pop_front();
                continue;
            }
            list.summaries = std::move(*parsed);
        }
        if (!list.items) {
            list.items = AppServices::Current().views->CopiesOf(*viewItem);
            list.cards = RareBookViewItem::CardsOf(*viewItem);
        }
        for (std::size_t slice = 0; slice < kItemsPerFrame && list.added < list.summaries.size();
             ++slice, ++list.added)
            AddItem(*list.items, list.cards, list.summaries[list.added], list.added);
        if (list.added == list.summaries.size())
            pending_.pop_front();
        else
            co_await engine::NextFrame();
    }
    adding_ = false;
}

void Rarebookpanel::AddItem(const engine::ViewLoader::Copies& items,
                            std::shared_ptr<const engine::ViewLoader::Copies> cards,
                            const ArticleSummary& summary, std::size_t position) {
    engine::Element& element = items.MakeUnder(*contentParent);
    element.SetScale({1, 1});
    element.SetName(std::to_string(position));
    element.SetActive(true);
    auto* item = element.GetComponent<RareBookViewItem>();
    if (!item) throw std::logic_error("Rarebookpanel: the item template has no RareBookViewItem");
    item->InitData(summary, _subtitle, std::move(cards));
    viewItemList.push_back(item);
}

void Rarebookpanel::OnArticleView(const WebData& w) {
    const json::Json answer = ParseAnswer(w.receivedData);
    if (ReadCode(answer) != 0) return;
    EVENT_NOTIFYWEBVIEWLOADEventArgs record;
    record.content = ArticleBody(answer);
    // The position was saved by the item's read button or by the reader's next button just before
    // the request.
    const int position =
        StoredArticlePosition(DataManager::instance->GetData(DataKey::DATAKET_C_READARTICLEID));
    // The list may have changed under the tap (a category switch): with no item at the stored
    // position there is no title or next article to show, so the answer is left.
    if (position < 0 || static_cast<std::size_t>(position) >= viewItemList.size()) return;
    const RareBookViewItem* shown = viewItemList[position].Get();
    // The list is not empty here, since the check above has passed. With 3 items and position 2
    // stored, the title comes from item 2 and the next article is item 0.
    const int nextPosition = NextArticlePosition(position, viewItemList.size());
    const RareBookViewItem* next = viewItemList[nextPosition].Get();
    if (!shown || !next) return;
    record.title = shown->ShownTitle();
    record.neexindex = std::to_string(nextPosition);
    record.neexid = next->Id();

    // When the reader is already open, ShowUI brings the same screen to the front, so a next
    // article replaces the text in it.
    engine::Element* reader =
        UIManager::instance->ShowUI(ScreenName::ReadArticlePanel, UILAYER::UI_TOP);
    if (!reader) return;
    auto* articleReader = reader->GetComponent<ArticleReader>();
    if (!articleReader) throw std::logic_error("Rarebookpanel: the reader's view has no reader");
    articleReader->LoadHtml(record);
}

}  // namespace zephyl
