#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/BusSubscriptions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

class EventArgs;
class WebData;

namespace engine {
class Element;
}
namespace ui {
class Button;
class InputField;
class Text;
}  // namespace ui

// The keyboard trial: a few messages from the other person in a chat, each with copy buttons
// that put it on the clipboard through the host. The user either answers in the input field with
// the real keyboard (the first copy buttons focus it), or pastes the last copied message into the
// screen's paste slot and presses a reply style; the screen then asks the chat-completion service
// for replies in that style, unencrypted, and shows the first one. The message sent is the one
// copied last, even when the slot still shows an earlier paste, and a sent slot is empty again,
// so a second press sends nothing.
//
// On the first visits a tour of five steps (copy, paste, a style for the user's sex, the reply,
// the end card) runs over the screen. Only its end card or a failed answer while it runs stores
// that it was done; closing the screen midway leaves it to start again next time. An answer
// whose text is not JSON at all changes nothing, the tour included. The screen closes when the
// membership shop opens, and answers that arrive after it closed are not heard.
class TestKeyboardpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::TestKeyboardpanel;

    void Describe(engine::PropertyIO& io) override;

    // A reply-style button was pressed: its first text is the style.
    void OnBtnsClick(engine::Element& go);
    // Shows step 0 to 4 of the tour; any other step does nothing.
    void StartGuide(std::int32_t step);
    void OnHttpReceiveEvent(EventSender sender, const EventArgs* args);
    void OnVipOpened(EventSender sender, const EventArgs* args);

    bool need_guide() const { return _need_guid; }
    // Turning it off while it is on stores that the tour was done.
    void set_need_guide(bool value);

protected:
    void OnFirstShow() override;

private:
    void BindButtons();
    void Copy(std::size_t message, bool focusInput);
    void Paste();
    void SendChatCompletion(std::string_view style);
    void OnChatAnswer(const WebData& w);
    void EndGuide();
    // Whether the tour's card shows a button that leads on.
    bool GuideOffersAStep() const;
    void Close();

    engine::Weak<ui::Button> btn_close;
    // The close control of the tour, above its scrim, which covers btn_close.
    engine::Weak<ui::Button> btn_closeGuide;
    std::vector<engine::Weak<ui::Text>> textsList;
    std::vector<engine::Weak<ui::Button>> btn_copyList;
    std::vector<engine::Weak<ui::Button>> btn_copyList2;
    // The reply-style buttons the view binds to OnBtnsClick.
    std::vector<engine::Weak<ui::Button>> btn_styleList;
    engine::Weak<ui::InputField> inputField;
    engine::Weak<ui::Button> btn_paste;
    engine::Weak<ui::Text> btn_paste_text;
    engine::Weak<ui::Text> guide_inputField;
    engine::Weak<ui::Text> title_text;
    engine::Weak<ui::Text> guide_title_text;
    engine::Weak<ui::Text> guide_xindong_text;
    engine::Weak<engine::Element> guide_parent;
    engine::Weak<engine::Element> guide_top;
    engine::Weak<engine::Element> guide_copy;
    engine::Weak<ui::Button> btn_guide_copy;
    engine::Weak<engine::Element> guide_paste;
    engine::Weak<ui::Button> btn_guide_paste;
    engine::Weak<engine::Element> guide_bottom;
    engine::Weak<engine::Element> guide_bottom_boy;
    engine::Weak<engine::Element> guid_bottom_girl;
    engine::Weak<engine::Element> guide_get;
    engine::Weak<engine::Element> guid_getboy;
    engine::Weak<engine::Element> guid_getgirl;
    engine::Weak<ui::Button> btn_guide_get;
    engine::Weak<ui::Button> btn_guide_getgirl;
    engine::Weak<engine::Element> guide_send;
    engine::Weak<ui::Text> guide_send_text;
    engine::Weak<ui::Button> btn_guide_send;
    engine::Weak<engine::Element> guide_end;
    engine::Weak<ui::Button> btn_guide_end;

    std::string curent_paste_text;
    bool _need_guid = false;
    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
