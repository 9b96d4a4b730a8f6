/*
 * Fills the personal centre at its first show: each button is tied to the screen it opens, then
 * ShowUser turns the stored user record into the name and id texts. Nothing here listens for later
 * changes of that record.
 */
#include "screens/personal/Personalpanel.h"

#include <optional>
#include <string>

#include "core/DataKeys.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/personal/PersonalRules.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Personalpanel)

void Personalpanel::Describe(engine::PropertyIO& io) {
    io.Ref("user_name", user_name);
    io.Ref("user_id", user_id);
    io.Ref("appname_text", appname_text);
    io.Ref("btn_version", btn_version);
    io.Ref("btn_setting", btn_setting);
    io.Ref("btn_service", btn_service);
    io.Ref("btn_report", btn_report);
    io.Ref("btn_vip", btn_vip);
    io.Ref("btn_vip1", btn_vip1);
    io.Ref("btn_vip2", btn_vip2);
    io.Ref("btn_vip3", btn_vip3);
}

void Personalpanel::OnFirstShow() {
    appname_text->SetText("Zephyl键盘");

    // The listener keeps the screen name as a view, without copying its characters, so a name
    // passed here must outlive the button, as a constant does.
    const auto opens = [](engine::Weak<ui::Button>& button, std::string_view screen,
                          UILAYER layer) {
        button->onClick.AddListener(
            [screen, layer] { UIManager::instance->ShowUI(screen, layer); });
    };
    opens(btn_version, ScreenName::Versionpanel, UILAYER::UI_TOP);
    opens(btn_setting, ScreenName::Messagepanel, UILAYER::UI_TOP);
    opens(btn_service, ScreenName::Custumpanel, UILAYER::UI_TOP);
    opens(btn_report, ScreenName::Reportpanel, UILAYER::UI_TOP);
    // Pointers, because the elements of an initializer list are const and `opens` takes its button
    // by non-const reference.
    for (engine::Weak<ui::Button>* shop : {&btn_vip, &btn_vip1, &btn_vip2, &btn_vip3})
        opens(*shop, ScreenName::Vippanel, UILAYER::UI_MIDLE);

    ShowUser();
}

void Personalpanel::ShowUser() {
    const std::optional<std::string> stored =
        DataManager::instance->GetData(DataKey::DATAKEY_USERINFO);
    // No stored text and text that does not parse both become an empty object, so the rules below
    // get a record to read in either case.
    const json::Json record =
        stored ? json::Parse(*stored).value_or(json::Json::object()) : json::Json::object();
    user_name->SetText(DisplayName(record));
    user_id->SetText(UidLine(record));
}

}  // namespace zephyl
