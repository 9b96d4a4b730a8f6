#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BusSubscriptions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"
#include "screens/membership/ShopPlans.h"

namespace zephyl {

class EventArgs;
class WebData;

namespace ui {
class Button;
class Toggle;
}  // namespace ui

// The membership shop: the plans the server sells through the chosen payment channel (Alipay,
// merchant type 1, or WeChat Pay, 2), cheapest first, one plan toggle each, and the user's
// consent to the automatic-renewal agreement.
//
// Every opening asks for the product list and the membership status (the sign-in flow reads that
// answer) and starts on Alipay whatever the channel toggles show; the channel follows them from
// their first change. The product list outlives the shop, in memory only; the shop reads it into
// its plans once, at its first refresh or from a product answer, so that a change of channel
// reads no JSON (the server may sell thousands of plans). A refresh relabels the first plan
// toggles and hides those without a plan of the channel (before any list arrived it changes
// nothing, so the stored view's texts stay). The plan toggle that is on names the chosen
// plan; with none on, the choice stays what it was, even across a change of channel. When the
// chosen toggle is hidden by a change of channel, the first toggle (the cheapest plan) is chosen
// instead, so no order goes out for a plan the other channel does not sell.
//
// Consent is on when the stored answer to the agreement is "1" or when a plan shown carries
// `need_agree_protocol`; the agreement screen's answer sets the toggle, and the user may switch it
// by hand. Buying without consent shows the agreement; with it, every tap places an order, and its
// reply is handed to the host by the channel the order went out with (PaymentHandOff). A reply
// that arrives after the shop closed is dropped. No failure is shown to the user.
class Vippanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::Vippanel;

    void Describe(engine::PropertyIO& io) override;

    void onHandle(EventSender sender, const EventArgs* args);
    void onAgreeHandle(EventSender sender, const EventArgs* args);

    // The plans of `plans` of the current merchant type, cheapest first.
    const std::vector<ShopPlan>& GetShopItemsBymerchant_type(const ShopPlanList& plans) const;
    void RefreshShopItemView();

    std::int32_t merchant_type = 1;
    std::string current_selected_productid;
    // The plans of the current merchant type, in display order, after each refresh: a view of
    // the list they came from, which `entriesList_` keeps.
    std::span<const ShopPlan> entries;
    bool need_show_agree = true;

protected:
    void OnFirstShow() override;

private:
    void GetShopItemList();
    void ShopItemToggleValueChanged(bool isOn);
    void ZhifuToggleValueChanged(bool isOn);
    void Buy();
    void OnProducts(const WebData& w);
    void OnOrder(const WebData& w);
    void Close();
    // The stored product list's plans, read from the store the first time; null while there is
    // no list (none stored yet, or what was stored is no array).
    const ShopPlanList* StoredPlans();

    engine::Weak<ui::Button> btn_esc;
    engine::Weak<ui::Button> btn_unsign;
    std::vector<engine::Weak<ui::Toggle>> toggleList;
    std::vector<engine::Weak<ui::Toggle>> zhifutoggleList;
    engine::Weak<ui::Button> btn_buy;
    engine::Weak<ui::Button> btn_payxieyi;
    engine::Weak<ui::Button> btn_payyinsi;
    engine::Weak<ui::Toggle> agreeToggle;

    BusSubscriptions subscriptions_;
    bool plansRead_ = false;
    std::shared_ptr<const ShopPlanList> plans_;
    // A later answer without a list leaves the toggles and `entries` as they were.
    std::shared_ptr<const ShopPlanList> entriesList_;
};

}  // namespace zephyl
