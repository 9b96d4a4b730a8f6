#pragma once

#include <functional>
#include <string>

namespace zephyl {

// What UIManager hands the two feedback screens. The component on the view "TipsPanel" is a
// ToastHost and the one on "CommonWindowpanel" a ConfirmationWindow; UIManager finds them through
// these interfaces, so the screen manager does not depend on the screens.

class ToastHost {
public:
    virtual ~ToastHost() = default;
    // Adds one rising toast with the text.
    virtual void ShowTips(const std::string& content) = 0;
};

class ConfirmationWindow {
public:
    // Callbacks without arguments; an empty one is absent.
    using Callback = std::function<void()>;

    virtual ~ConfirmationWindow() = default;
    // Fills the open dialog, replacing earlier texts and callbacks.
    virtual void ShowWindow(const std::string& content_str, const std::string& title_str,
                            Callback confirmCb, bool need_cancle, Callback cancleCb) = 0;
};

}  // namespace zephyl
