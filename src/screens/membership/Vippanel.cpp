/*
 * Runs the membership shop: it asks the server for plans, shows those of one payment channel and
 * turns the reply to an order into a call to the host. Requests go out through HttpManager and
 * their replies come back as HTTPEVENT_RECEIVE, which onHandle routes by path. Product replies
 * replace plans_, from which RefreshShopItemView fills the toggles and entries. The toggle
 * listeners only update merchant_type and current_selected_productid, which Buy puts into the
 * order. Subscriptions last from the first show until Close.
 */
#include "screens/membership/Vippanel.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bridge/NativeBridgeManager.h"
#include "core/AppServices.h"
#include "core/DataKeys.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "net/AccountAnswer.h"
#include "net/AccountBodies.h"
#include "net/AnswerRoutes.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/membership/PaymentHandOff.h"
#include "screens/membership/TradeBodies.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Vippanel)

using json::Json;

namespace {

// Looks the text up by element name below the toggle. A missing element and an element without a
// Text component both throw, since they mean that the stored view does not fit this code, not that
// the server's data is bad.
void SetLabel(ui::Toggle& toggle, std::string_view name, std::string text) {
    engine::Element* element = toggle.GetElement().FindDescendant(name);
    ui::Text* label = element ? element->GetComponent<ui::Text>() : nullptr;
    if (!label) throw std::logic_error("a plan toggle has no text \"" + std::string(name) + "\"");
    label->SetText(std::move(text));
}

// Gives null both for a missing list and for JSON that is no array, so callers need a single null
// check. The list is shared because plans_ and entriesList_ may hold it at the same time, or hold
// two different ones.
std::shared_ptr<const ShopPlanList> SharedPlans(const Json* production) {
    std::optional<ShopPlanList> plans = production ? ShopPlanList::Of(*production) : std::nullopt;
    return plans ? std::make_shared<const ShopPlanList>(std::move(*plans)) : nullptr;
}

void ShowRenewalAgreement() {
    UIManager::instance->ShowUI(ScreenName::RenewalAgreementpanel, UILAYER::NOTICE);
}

}  // namespace

void Vippanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_esc", btn_esc);
    io.Ref("btn_unsign", btn_unsign);
    io.RefList("toggleList", toggleList);
    io.RefList("zhifutoggleList", zhifutoggleList);
    io.Ref("btn_buy", btn_buy);
    io.Ref("btn_payxieyi", btn_payxieyi);
    io.Ref("btn_payyinsi", btn_payyinsi);
    io.Ref("agreeToggle", agreeToggle);
}

void Vippanel::OnFirstShow() {
    btn_esc->onClick.AddListener([this] { Close(); });
    btn_payxieyi->onClick.AddListener(ShowRenewalAgreement);
    btn_payyinsi->onClick.AddListener(ShowRenewalAgreement);
    btn_unsign->onClick.AddListener(
        [] { UIManager::instance->ShowUI(ScreenName::Unsignpanel, UILAYER::UI_TOP); });
    for (const auto& toggle : toggleList)
        toggle->onValueChanged.AddListener([this](bool isOn) { ShopItemToggleValueChanged(isOn); });
    for (const auto& toggle : zhifutoggleList)
        toggle->onValueChanged.AddListener([this](bool isOn) { ZhifuToggleValueChanged(isOn); });
    btn_buy->onClick.AddListener([this] { Buy(); });
    // Listening starts before the requests below are sent, so no reply can come before its handler
    // is in place.
    subscriptions_.Add(EventId::HTTPEVENT_RECEIVE, this, &Vippanel::onHandle);
    subscriptions_.Add(EventId::EVENT_AGREEMENT_OP, this, &Vippanel::onAgreeHandle);

    merchant_type = 1;
    GetShopItemList();
    GameEventManager::instance->DispatchEvent(EventId::EVENT_VIPPANEL_OPEN, nullptr, nullptr);
    // With no stored answer the optional is empty and compares unequal to "1", so need_show_agree
    // stays true and the toggle starts off, just as for a stored "0".
    if (DataManager::instance->GetData(DataKey::DATAKEY_AGREEMENT) == "1") need_show_agree = false;
    agreeToggle->SetIsOn(!need_show_agree);
    HttpManager::instance->HttpPostToServer(ServerPath::membershipStatus, MembershipStatusBody(),
                                            true);
}

void Vippanel::GetShopItemList() {
    HttpManager::instance->HttpPostToServer(ServerPath::productQuery, ProductQueryBody(), true);
}

const std::vector<ShopPlan>& Vippanel::GetShopItemsBymerchant_type(
    const ShopPlanList& plans) const {
    return plans.PlansOf(merchant_type);
}

// plansRead_ is kept apart from plans_ because null is a valid result: testing the pointer alone
// would read and parse the store again at each refresh while there is no list.
const ShopPlanList* Vippanel::StoredPlans() {
    // Only the shop writes the list, and it reads each answer's list into plans_ as it stores it.
    if (!plansRead_) {
        const std::optional<std::string> text =
            DataManager::instance->GetData(DataKey::DATAKEY_SHOPITEM);
        const std::optional<Json> products = text ? json::Parse(*text) : std::nullopt;
        plans_ = SharedPlans(products ? &*products : nullptr);
        plansRead_ = true;
    }
    return plans_.get();
}

void Vippanel::RefreshShopItemView() {
    const ShopPlanList* plans = StoredPlans();
    if (!plans) return;
    // entries is a bare view into this list. Holding the list here keeps the view valid when a
    // later answer sets plans_ to null and the refresh returns early above.
    entriesList_ = plans_;
    entries = GetShopItemsBymerchant_type(*plans);
    // Only noted in the loop and acted on after it, when entries and the labels already belong to
    // the new channel. With toggle 3 on and a channel of two plans, toggles 2 and up are hidden,
    // then toggle 0 is switched on and its listener stores the id of entries[0].
    bool hidChosenToggle = false;
    for (std::size_t i = 0; i < toggleList.size(); ++i) {
        ui::Toggle& toggle = *toggleList[i];
        // More toggles than plans: the rest would show another channel's plans or none.
        toggle.GetElement().SetActive(i < entries.size());
        if (i >= entries.size()) {
            // A hidden toggle leaves its group; left on, it would come back beside another one.
            hidChosenToggle = hidChosenToggle || toggle.IsOn();
            // Switched off silently, so that ShopItemToggleValueChanged does not run while the
            // loop is still relabelling.
            toggle.SetIsOnWithoutNotify(false);
            continue;
        }
        const ShopPlan& plan = entries[i];
        if (plan.needsAgreement) {
            need_show_agree = false;
            agreeToggle->SetIsOn(true);
        }
        SetLabel(toggle, "Label", plan.texts.label);
        SetLabel(toggle, "price_1", plan.texts.price);
        SetLabel(toggle, "price_2", plan.texts.secondPrice);
        // The same toggle stands for another plan once the channel or the list changes, so the
        // chosen id is read again: with toggle 1 on, it becomes the id of the new entries[1].
        if (toggle.IsOn()) current_selected_productid = plan.entry.productid;
    }
    // The chosen plan's toggle went away with the channel: the cheapest plan takes its place, as
    // a tap would, rather than an order going out for a plan of the other channel.
    if (hidChosenToggle && !entries.empty()) toggleList[0]->SetIsOn(true);
}

// The argument is ignored because switching plans can report both the toggle going off and the one
// coming on; scanning for the toggle that is on gives the same result for either. With none on,
// the earlier choice stays. The bound on entries also covers taps made before any list has
// arrived, when the span is empty.
void Vippanel::ShopItemToggleValueChanged(bool /*isOn*/) {
    for (std::size_t i = 0; i < toggleList.size() && i < entries.size(); ++i) {
        if (toggleList[i]->IsOn()) {
            current_selected_productid = entries[i].entry.productid;
            return;
        }
    }
}

void Vippanel::ZhifuToggleValueChanged(bool /*isOn*/) {
    for (std::size_t k = 0; k < zhifutoggleList.size(); ++k) {
        if (zhifutoggleList[k]->IsOn()) {
            // The position in the list gives the channel: toggle 0 is merchant type 1 and toggle 1
            // is 2, so reordering the stored view's list would change what is sold. It must be set
            // before the refresh, which picks the plans by it.
            merchant_type = static_cast<std::int32_t>(k) + 1;
            RefreshShopItemView();
            return;
        }
    }
}

// Without consent the tap only opens the agreement. Agreeing there switches the toggle through
// onAgreeHandle but places no order, so the user has to tap again.
void Vippanel::Buy() {
    if (!agreeToggle->IsOn()) {
        ShowRenewalAgreement();
        return;
    }
    HttpManager::instance->HttpPostToServer(
        ServerPath::placeAnOrder, OrderBody(merchant_type, current_selected_productid), true);
}

void Vippanel::onHandle(EventSender /*sender*/, const EventArgs* args) {
    // Failed exchanges are never delivered, so every answer here came with status 200.
    RouteAnswer(*this, args,
                {
                    {ServerPath::productQuery, &Vippanel::OnProducts},
                    {ServerPath::placeAnOrder, &Vippanel::OnOrder},
                });
}

void Vippanel::OnProducts(const WebData& w) {
    const Json answer = ParseAnswer(w.receivedData);
    // A refused query leaves the stored list, plans_ and the toggles as they were.
    if (ReadCode(answer) != 0) return;
    const Json* data = json::Member(answer, "data");
    const Json* production = data ? json::Member(*data, "production") : nullptr;
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_SHOPITEM),
                                    production ? json::Serialize(*production) : std::string(),
                                    false, false);
    // The stored text reads back as this very list: no need to parse it again.
    plans_ = SharedPlans(production);
    // Set even when the answer held no list, so that StoredPlans returns null instead of going
    // back to the store.
    plansRead_ = true;
    RefreshShopItemView();
}

void Vippanel::OnOrder(const WebData& w) {
    const Json answer = ParseAnswer(w.receivedData);
    if (ReadCode(answer) != 0) return;
    // The channel the order went out with decides the path, whatever the user chose since.
    const std::optional<Json> sent = json::Parse(w.sendData.value_or(""));
    const Json* sentType = sent ? json::Member(*sent, "merchant_type") : nullptr;
    const std::optional<std::int32_t> channel =
        sentType ? json::ReadInt32(*sentType) : std::nullopt;
    // Buy passes merchant_type into each order body, so a missing or non-integer one here is a
    // programming error, not a failure of the server.
    if (!channel) throw std::logic_error("an order went out without its merchant_type");

    const Settings& settings = AppServices::Current().settings;
    HandOffContext context;
    context.tradePayUrl = settings.ServerAddress(ServerPath::alipayJsTradePay);
    context.miniOrderCreateUrl = settings.ServerAddress(ServerPath::alipayMiniOrderCreate);
    context.authorization = DataManager::instance->GetData(DataKey::Authorization);
    context.productId = current_selected_productid;
    context.merchantType = merchant_type;
    const Json* data = json::Member(answer, "data");
    // An answer without "data" is passed on as a null JSON value, and the host is called only if a
    // hand-off comes back.
    const std::optional<HostHandOff> handOff =
        OrderHandOff(data ? *data : Json(), *channel, context);
    if (handOff) NativeBridgeManager::instance->NativeCallArgs1(handOff->method, handOff->argument);
}

// Only the toggle changes: after the first show Buy decides by it alone, not by need_show_agree.
void Vippanel::onAgreeHandle(EventSender /*sender*/, const EventArgs* args) {
    agreeToggle->SetIsOn(RecordOf<EVENT_AGREEMENT_OP_Args>(args).is_agree);
}

void Vippanel::Close() {
    // Closed screens stop listening at once: an order reply later in this frame is dropped.
    subscriptions_.Clear();
    UIManager::instance->HideUI(kTypeName, false);
}

}  // namespace zephyl
