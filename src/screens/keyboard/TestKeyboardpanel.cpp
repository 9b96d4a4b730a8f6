#include "screens/keyboard/TestKeyboardpanel.h"

#include <optional>
#include <stdexcept>

#include "bridge/HostMethods.h"
#include "bridge/NativeBridgeManager.h"
#include "core/DataKeys.h"
#include "core/EventIds.h"
#include "net/AnswerRoutes.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/common/UserGender.h"
#include "screens/keyboard/TrialRules.h"
#include "store/DataManager.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(TestKeyboardpanel)

namespace {

// The sample messages the copy buttons take.
constexpr std::size_t kSampleMessages = 3;

}  // namespace

void TestKeyboardpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_close", btn_close);
    io.Ref("btn_closeGuide", btn_closeGuide);
    io.RefList("textsList", textsList);
    io.RefList("btn_copyList", btn_copyList);
    io.RefList("btn_copyList2", btn_copyList2);
    io.RefList("btn_styleList", btn_styleList);
    io.Ref("inputField", inputField);
    io.Ref("btn_paste", btn_paste);
    io.Ref("btn_paste_text", btn_paste_text);
    io.Ref("guide_inputField", guide_inputField);
    io.Ref("title_text", title_text);
    io.Ref("guide_title_text", guide_title_text);
    io.Ref("guide_xindong_text", guide_xindong_text);
    io.Ref("guide_parent", guide_parent);
    io.Ref("guide_top", guide_top);
    io.Ref("guide_copy", guide_copy);
    io.Ref("btn_guide_copy", btn_guide_copy);
    io.Ref("guide_paste", guide_paste);
    io.Ref("btn_guide_paste", btn_guide_paste);
    io.Ref("guide_bottom", guide_bottom);
    io.Ref("guide_bottom_boy", guide_bottom_boy);
    io.Ref("guid_bottom_girl", guid_bottom_girl);
    io.Ref("guide_get", guide_get);
    io.Ref("guid_getboy", guid_getboy);
    io.Ref("guid_getgirl", guid_getgirl);
    io.Ref("btn_guide_get", btn_guide_get);
    io.Ref("btn_guide_getgirl", btn_guide_getgirl);
    io.Ref("guide_send", guide_send);
    io.Ref("guide_send_text", guide_send_text);
    io.Ref("btn_guide_send", btn_guide_send);
    io.Ref("guide_end", guide_end);
    io.Ref("btn_guide_end", btn_guide_end);
}

// Stores only on the change from on to off. The field starts as false, so the first call from
// OnFirstShow never writes, whichever value it passes.
void TestKeyboardpanel::set_need_guide(bool value) {
    if (!value && _need_guid)
        DataManager::instance->SaveData(std::string(DataKey::DATAKEY_NEEDGUIDE), "1", true, false);
    _need_guid = value;
}

void TestKeyboardpanel::OnFirstShow() {
    // BindButtons and Copy index these lists without a check, so a view with too few entries must
    // fail here. Extra entries are allowed but get no listener.
    if (textsList.size() < kSampleMessages || btn_copyList.size() < kSampleMessages ||
        btn_copyList2.size() < kSampleMessages)
        throw std::logic_error(
            "TestKeyboardpanel: three sample messages with two copy buttons each");
    title_text->SetText(std::string(kTrialTitle));
    guide_title_text->SetText(std::string(kTrialTitle));
    set_need_guide(TourWanted(DataManager::instance->GetData(DataKey::DATAKEY_NEEDGUIDE)));
    BindButtons();
    guide_xindong_text->SetText(
        TourHeartbeatText(DataManager::instance->GetData(DataKey::DATAKEY_XINGDONGVALUE)));
    // OnBtnsClick compares the label with this exact text to recognise an empty slot, so it has to
    // be in place before a style button can be pressed.
    btn_paste_text->SetText(std::string(kEmptyPasteSlot));
    subscriptions_.Add(EventId::EVENT_VIPPANEL_OPEN, this, &TestKeyboardpanel::OnVipOpened);
    subscriptions_.Add(EventId::HTTPEVENT_RECEIVE, this, &TestKeyboardpanel::OnHttpReceiveEvent);
    // Comes after the buttons and subscriptions are set up, since the tour advances only through
    // them.
    if (need_guide())
        StartGuide(0);
    else
        inputField->ActivateInputField();
}

void TestKeyboardpanel::BindButtons() {
    btn_close->onClick.AddListener([this] { Close(); });
    // Closing in the middle of the tour stores nothing: the next visit starts it again.
    btn_closeGuide->onClick.AddListener([this] { Close(); });
    for (std::size_t i = 0; i < kSampleMessages; ++i) {
        btn_copyList[i]->onClick.AddListener([this, i] { Copy(i, true); });
        btn_copyList2[i]->onClick.AddListener([this, i] { Copy(i, false); });
    }
    btn_paste->onClick.AddListener([this] { Paste(); });
    for (const engine::Weak<ui::Button>& button : btn_styleList) {
        engine::Element* go = &button->GetElement();
        button->onClick.AddListener([this, go] { OnBtnsClick(*go); });
    }
    btn_guide_copy->onClick.AddListener([this] { StartGuide(1); });
    btn_guide_paste->onClick.AddListener([this] {
        curent_paste_text = textsList[kTourMessage]->GetText();
        btn_paste_text->SetText(curent_paste_text);
        StartGuide(2);
    });
    btn_guide_get->onClick.AddListener([this] { SendChatCompletion(kTourStyleBoy); });
    btn_guide_getgirl->onClick.AddListener([this] { SendChatCompletion(kTourStyleGirl); });
    btn_guide_send->onClick.AddListener([this] { StartGuide(4); });
    btn_guide_end->onClick.AddListener([this] { EndGuide(); });
}

void TestKeyboardpanel::Copy(std::size_t message, bool focusInput) {
    const std::string& text = textsList[message]->GetText();
    NativeBridgeManager::instance->NativeCallArgs1(HostMethod::copyTextToClipboard, text);
    // Paste reads this field and not the clipboard, so text copied outside these buttons never
    // reaches the slot.
    curent_paste_text = text;
    if (focusInput) inputField->ActivateInputField();
}

void TestKeyboardpanel::Paste() {
    // Sending clears the stored message, so until something is copied again a press here leaves
    // the slot as it is.
    if (!curent_paste_text.empty()) btn_paste_text->SetText(curent_paste_text);
}

void TestKeyboardpanel::OnBtnsClick(engine::Element& go) {
    // Copying alone is not enough: the message must have been pasted, or the label still reads as
    // empty.
    if (btn_paste_text->GetText() == kEmptyPasteSlot) return;
    SendChatCompletion(StyleOf(go));
}

void TestKeyboardpanel::SendChatCompletion(std::string_view style) {
    btn_paste_text->SetText(std::string(kEmptyPasteSlot));
    HttpManager::instance->HttpPostToServer(ServerPath::createChatCompletion,
                                            ChatCompletionBody(style, curent_paste_text), false);
    // Cleared only after the request body has been built from it.
    curent_paste_text.clear();
}

void TestKeyboardpanel::OnHttpReceiveEvent(EventSender /*sender*/, const EventArgs* args) {
    RouteAnswer(*this, args,
                {{ServerPath::createChatCompletion, &TestKeyboardpanel::OnChatAnswer}});
}

void TestKeyboardpanel::OnChatAnswer(const WebData& w) {
    // An answer with an error code leaves the texts and the tour step as they are.
    if (w.errCode) return;
    const ChatAnswer answer = ReadChatAnswer(w.receivedData);
    switch (answer.kind) {
        case ChatAnswer::Kind::Reply:
            // Both texts are filled even without a tour; the tour then only decides whether step 3
            // is shown.
            guide_inputField->SetText(answer.reply);
            guide_send_text->SetText(answer.reply);
            if (need_guide()) StartGuide(3);
            break;
        case ChatAnswer::Kind::Failed:
            // Ending the tour here also stores it as done, so a failed answer does not bring it
            // back on the next visit.
            if (need_guide()) EndGuide();
            break;
        case ChatAnswer::Kind::Unreadable:
            break;
    }
}

void TestKeyboardpanel::StartGuide(std::int32_t step) {
    const std::optional<TourLayout> layout =
        TourStepLayout(step, GenderOf(DataManager::instance->GetData(DataKey::DATAKEY_USERINFO)));
    if (!layout) return;
    guide_parent->SetActive(true);
    const engine::Weak<engine::Element>* views[kTourViewCount] = {
        &guide_top,        &guide_copy,       &guide_paste, &guide_bottom,
        &guide_bottom_boy, &guid_bottom_girl, &guide_get,   &guid_getboy,
        &guid_getgirl,     &guide_send,       &guide_end,
    };
    for (std::size_t i = 0; i < kTourViewCount; ++i)
        if (const std::optional<bool> shown = (*layout)[i]) (*views[i])->SetActive(*shown);
    // A user whose sex is neither gets a choice of style with no button: the tour would hold
    // them there, so it ends instead.
    if (!GuideOffersAStep()) EndGuide();
}

bool TestKeyboardpanel::GuideOffersAStep() const {
    for (const engine::Weak<ui::Button>* button :
         {&btn_guide_copy, &btn_guide_paste, &btn_guide_get, &btn_guide_getgirl, &btn_guide_send,
          &btn_guide_end})
        if ((*button)->GetElement().ActiveInHierarchy()) return true;
    return false;
}

void TestKeyboardpanel::EndGuide() {
    // This call is what stores the tour as done; hiding the parent alone would let it start again
    // on the next visit.
    set_need_guide(false);
    guide_parent->SetActive(false);
}

void TestKeyboardpanel::OnVipOpened(EventSender /*sender*/, const EventArgs* /*args*/) { Close(); }

void TestKeyboardpanel::Close() {
    // The element lives until the end of the frame; a closed screen hears nothing more.
    subscriptions_.Clear();
    UIManager::instance->HideUI(kTypeName, false);
}

}  // namespace zephyl
