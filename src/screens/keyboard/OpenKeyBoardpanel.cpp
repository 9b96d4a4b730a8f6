#include "screens/keyboard/OpenKeyBoardpanel.h"

#include "bridge/HostMethods.h"
#include "bridge/KeyboardState.h"
#include "bridge/NativeBridgeManager.h"
#include "core/EventIds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(OpenKeyBoardpanel)

namespace {

// Each poll costs two synchronous host calls.
constexpr double kPollSeconds = 0.3;

}  // namespace

void OpenKeyBoardpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_enable", btn_enable);
    io.Ref("btn_enable_text", btn_enable_text);
    io.Ref("btn_select", btn_select);
    io.Ref("btn_select_text", btn_select_text);
    io.Ref("title_text", title_text);
    io.Ref("btn_close", btn_close);
}

void OpenKeyBoardpanel::OnFirstShow() {
    btn_enable_text->SetText("第一步 启动Zephyl键盘");
    btn_select_text->SetText("第二步 选择Zephyl键盘");
    title_text->SetText("用Zephyl键盘，谈甜甜恋爱");
    btn_close->onClick.AddListener([this] { Close(); });
    AskHost();
    ShowSteps();
    btn_enable->onClick.AddListener(
        [] { NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::enableKeyBoard); });
    btn_select->onClick.AddListener(
        [] { NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::selectKeyBoard); });
    subscriptions_.Add(EventId::KEYBOARDSTATUS_CHANGE, this, &OpenKeyBoardpanel::OnHander);
    StartRoutine(Poll());
}

engine::Routine OpenKeyBoardpanel::Poll() {
    // Paced by engine time, so the poll pauses with the frames while the app is in the background
    // and catches up within one period after the return.
    for (;;) {
        co_await engine::Seconds(kPollSeconds);
        // A failing handler ends this raise only: left to reach the routine, it would end the
        // poll for good and leave the user on a screen that never notices the keyboard.
        GetEngine().Contain("keyboard status poll", [] {
            GameEventManager::instance->DispatchEvent(EventId::KEYBOARDSTATUS_CHANGE, nullptr,
                                                      nullptr);
        });
    }
}

void OpenKeyBoardpanel::OnHander(EventSender /*sender*/, const EventArgs* /*args*/) {
    AskHost();
    if (iskeyboard_enabled && iskeyboead_selected) {
        Close();
        return;
    }
    ShowSteps();
}

void OpenKeyBoardpanel::AskHost() {
    const KeyboardState keyboard = AskKeyboardState();
    iskeyboard_enabled = keyboard.enabled;
    iskeyboead_selected = keyboard.selected;
}

void OpenKeyBoardpanel::ShowSteps() {
    // A keyboard reported selected but not enabled cannot be in use: step one comes first.
    btn_enable->SetInteractable(!iskeyboard_enabled);
    btn_select->SetInteractable(iskeyboard_enabled);
}

void OpenKeyBoardpanel::Close() {
    // The element lives on until the end of the frame. A closed screen stops listening at once,
    // so a later raise in the same frame can neither ask the host for it nor close a screen of
    // the same name opened since.
    subscriptions_.Clear();
    UIManager::instance->HideUI(kTypeName, false);
}

}  // namespace zephyl
