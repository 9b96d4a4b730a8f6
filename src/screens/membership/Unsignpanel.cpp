/*
 * Looks for a renewal agreement in the stored membership record and, after a second question,
 * posts its cancellation. The first show parses the record into vipData, and Confirm reads that
 * copy at each tap, so a record stored later does not reach a screen already shown.
 */
#include "screens/membership/Unsignpanel.h"

#include <string>

#include "core/DataKeys.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/membership/TradeBodies.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Unsignpanel)

using json::Json;

void Unsignpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_close", btn_close);
    io.Ref("btn_confirm", btn_confirm);
    io.Ref("no_sign", no_sign);
}

void Unsignpanel::OnFirstShow() {
    // The notice starts shown and only a found agreement hides it, so a missing record, unreadable
    // text and a record without the member all end the same way.
    no_sign->SetActive(true);
    if (const std::optional<std::string> stored =
            DataManager::instance->GetData(DataKey::DATAKEY_USERCHARGEINFO)) {
        vipData = json::Parse(*stored);
        if (vipData && json::Member(*vipData, "agreement_info")) no_sign->SetActive(false);
    }
    btn_close->onClick.AddListener([] { UIManager::instance->HideUI(kTypeName, false); });
    btn_confirm->onClick.AddListener([this] { Confirm(); });
}

void Unsignpanel::Confirm() {
    const Json* agreement = vipData ? json::Member(*vipData, "agreement_info") : nullptr;
    if (!agreement) {
        UIManager::instance->ShowTipsWindow("没有查询到有效的订阅信息", "", nullptr, false,
                                            nullptr);
        return;
    }
    // The dialog may outlive this screen: its action carries the body, not the screen.
    UIManager::instance->ShowTipsWindow(
        "退订后将失去会员权益,您确定要退订吗？", "",
        [body = CancellationBody(*agreement)] {
            HttpManager::instance->HttpPostToServer(ServerPath::agreementUnsign, body, true);
        },
        false, nullptr);
}

}  // namespace zephyl
