#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/FeedbackScreens.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace ui {
class Button;
class Text;
}  // namespace ui

// The confirmation dialog on the view "CommonWindowpanel": a title, a message, a confirm button,
// a cancel button shown only when asked for, and a background that cancels as well. Each answer
// runs its callback first and then closes (destroys) the dialog.
//
// A callback that asks for a dialog again (UIManager::ShowTipsWindow) refills this still-open
// one; the dialog then stays open with the new question instead of closing under it.
class CommonWindowpanel final : public engine::Component, public ConfirmationWindow {
public:
    static constexpr std::string_view kTypeName = ScreenName::CommonWindowpanel;

    void ShowWindow(const std::string& content_str, const std::string& title_str,
                    Callback confirmCb, bool need_cancle, Callback cancleCb) override;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnCreate() override;

private:
    // Takes the callback by value: it may refill the dialog, which replaces the stored one.
    void Answer(Callback callback);

    engine::Weak<ui::Button> btn_confirm;
    engine::Weak<ui::Button> btn_quit;
    engine::Weak<ui::Button> bg_img;
    engine::Weak<ui::Text> content;
    engine::Weak<ui::Text> title;
    Callback confirmCallBack;
    Callback cancleCallBack;
    std::uint64_t fills_ = 0;
};

}  // namespace zephyl
