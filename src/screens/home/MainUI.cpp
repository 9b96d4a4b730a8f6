#include "screens/home/MainUI.h"

#include <optional>
#include <string>

#include "bridge/HostMethods.h"
#include "bridge/KeyboardState.h"
#include "bridge/NativeBridgeManager.h"
#include "core/DataKeys.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "net/AccountBodies.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screenmanager/ScreenNames.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/common/UserGender.h"
#include "screens/home/HomeRules.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(MainUI)

namespace {

std::optional<std::string> UserRecord() {
    return DataManager::instance->GetData(DataKey::DATAKEY_USERINFO);
}

// Opens on the top layer, while the page's own profile buttons open the same screen on the middle
// one.
void OpenQuestionnaire() {
    UIManager::instance->ShowUI(ScreenName::Characteristicpanel, UILAYER::UI_TOP);
}

}  // namespace

// The page uses each of these references without a null test, so the view has to supply them all.
void MainUI::Describe(engine::PropertyIO& io) {
    io.Ref("btn_vip", btn_vip);
    io.Ref("xindong_slider", xindong_slider);
    io.Ref("xindongzhi_text", xindongzhi_text);
    io.Ref("btn_tiyan", btn_tiyan);
    io.Ref("btn_bq", btn_bq);
    io.Ref("btn_bq1", btn_bq1);
    io.Ref("btn_bq2", btn_bq2);
    io.Ref("btn_bind", btn_bind);
    io.Ref("btn_tiyan_lable", btn_tiyan_lable);
    io.Ref("girl", girl);
    io.Ref("grid_girl", grid_girl);
    io.Ref("boy", boy);
    io.Ref("grid_boy", grid_boy);
}

bool MainUI::InEditor() {
    return GetEngine().Services().Platform() == engine::RuntimePlatform::WindowsEditor;
}

void MainUI::OnFirstShow() {
    btn_tiyan_lable->SetText("体验Zephyl键盘");

    btn_vip->onClick.AddListener(
        [] { UIManager::instance->ShowUI(ScreenName::Vippanel, UILAYER::UI_MIDLE); });
    const auto openProfile = [] {
        UIManager::instance->ShowUI(ScreenName::Characteristicpanel, UILAYER::UI_MIDLE);
    };
    btn_bq->onClick.AddListener(openProfile);
    btn_bq1->onClick.AddListener(openProfile);
    btn_bq2->onClick.AddListener(openProfile);
    btn_bind->onClick.AddListener(
        [] { UIManager::instance->ShowUI(ScreenName::OneKeyLoginpanel, UILAYER::UI_TOP); });
    btn_tiyan->onClick.AddListener([this] { OnTryKeyboard(); });

    // Attached before the stored value is applied on purpose: a stored value that differs from
    // the slider's position goes through the handler like a user's change, so it is stored and
    // sent again.
    xindong_slider->onValueChanged.AddListener([this](float value) { OnHeartbeatChanged(value); });
    if (const std::optional<std::string> stored =
            DataManager::instance->GetData(DataKey::DATAKEY_XINGDONGVALUE)) {
        // Set directly as well, because SetValue reaches the handler only when the position
        // changes. With "45" stored, the label reads 45% and the slider moves to 0.45.
        xindongzhi_text->SetText(HeartbeatText(StoredHeartbeat(*stored)));
        xindong_slider->SetValue(StoredSliderValue(*stored));
    } else {
        // If the slider already stands at 0, this text stays and nothing is stored; from any other
        // position the handler replaces it with HeartbeatText(0) and stores "0".
        xindongzhi_text->SetText(std::string(kNoHeartbeatText));
        xindong_slider->SetValue(0);
    }

    const KeyboardState keyboard = AskKeyboardState();
    iskeyboard_enabled = keyboard.enabled;
    iskeyboead_selected = keyboard.selected;
    if ((iskeyboard_enabled && iskeyboead_selected) || InEditor()) {
        if (NeedsProfile(UserRecord())) {
            OpenQuestionnaire();
        } else {
            // NeedsProfile returned false, so the record exists and has a gender other than 2;
            // that is what makes the dereference valid.
            DataManager::instance->SaveData(std::string(DataKey::DATAKET_USERGENDER),
                                            std::to_string(*GenderOf(UserRecord())), true, true);
            // The questionnaire branch skips this; there the artwork is set once
            // EVENT_USERINFOUPDATE arrives.
            ApplyGenderViews();
        }
    } else {
        // The profile check waits until the activation screen closes (OnUIClosed).
        UIManager::instance->ShowUI(ScreenName::OpenKeyBoardpanel, UILAYER::NOTICE);
    }

    subscriptions_.Add(EventId::UIEVENT_CLOSE_UI, this, &MainUI::OnUIClosed);
    subscriptions_.Add(EventId::EVENT_USERINFOUPDATE, this, &MainUI::OnUserInfoUpdated);
    HttpManager::instance->HttpPostToServer(ServerPath::membershipStatus, MembershipStatusBody(),
                                            true);
    ShowBindButton();
}

void MainUI::OnFrame(float dt) {
    // Time is added up only while a change waits, so idle frames do not shorten the delay of the
    // next change.
    if (!xindongvaluehasChanged) return;
    _checktime += dt;
    // With frames of 0.4 seconds the sum goes 0.4, 0.8, 1.2, and the third frame sends.
    if (_checktime <= 1.0f) return;
    _checktime = 0;
    xindongvaluehasChanged = false;
    // Reads the store rather than a value kept from the handler, so several changes within the
    // delay end in one request with the latest value.
    const std::string stored =
        DataManager::instance->GetData(DataKey::DATAKEY_XINGDONGVALUE).value_or("0");
    HttpManager::instance->HttpPostToServer(ServerPath::userUpdate, HeartbeatUpdateBody(stored),
                                            true);
}

// Runs for slider moves and for the SetValue calls in OnFirstShow. Positions 0.451 and 0.459 both
// give 45, yet each change is saved and marks a request as due.
void MainUI::OnHeartbeatChanged(float value) {
    const std::int32_t heartbeat = HeartbeatOf(value);
    xindongzhi_text->SetText(HeartbeatText(heartbeat));
    DataManager::instance->SaveData(std::string(DataKey::DATAKEY_XINGDONGVALUE),
                                    std::to_string(heartbeat), true, true);
    xindongvaluehasChanged = true;
}

void MainUI::OnTryKeyboard() {
    // Asked afresh; the answers are not kept.
    const KeyboardState keyboard = AskKeyboardState();
    switch (TryKeyboardAction(keyboard.enabled, keyboard.selected, InEditor())) {
        case TryKeyboard::OpenTrial:
            UIManager::instance->ShowUI(ScreenName::TestKeyboardpanel, UILAYER::UI_TOP);
            break;
        case TryKeyboard::SelectKeyboard:
            NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::selectKeyBoard);
            break;
        case TryKeyboard::EnableKeyboard:
            NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::enableKeyBoard);
            break;
    }
}

void MainUI::OnUIClosed(EventSender /*sender*/, const EventArgs* param) {
    if (RecordOf<UIEVENT_CLOSE_UIEventArgs>(param).uipanel != ScreenName::OpenKeyBoardpanel) return;
    // Unlike the first show, a record without `myself` asks nothing here.
    const std::optional<std::string> record = UserRecord();
    if (!record || GenderOf(record) == 2) {
        OpenQuestionnaire();
    } else {
        // The first show left the artwork as stored, waiting for this check.
        ApplyGenderViews();
    }
}

void MainUI::OnUserInfoUpdated(EventSender /*sender*/, const EventArgs* /*param*/) {
    ApplyGenderViews();
    ShowBindButton();
}

void MainUI::ApplyGenderViews() {
    const GenderViews views = GenderViewsOf(GenderOf(UserRecord()));
    boy->SetActive(views.boy);
    grid_boy->SetActive(views.boy);
    girl->SetActive(views.girl);
    grid_girl->SetActive(views.girl);
}

// Only the presence of a stored number counts: even an empty stored text hides the button.
void MainUI::ShowBindButton() {
    btn_bind->GetElement().SetActive(!DataManager::instance->GetData(DataKey::DATAKEY_PHONENUMBER));
}

}  // namespace zephyl
