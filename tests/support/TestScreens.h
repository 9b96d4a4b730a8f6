/*
 * Provides screen components that record what reaches them instead of displaying it. The engine's
 * callbacks or the toast and window interfaces fill their public fields, which a test reads
 * afterwards.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "screenmanager/FeedbackScreens.h"

namespace zephyl::testing_support {

// The component of the test views of screens: counts its creation and first show.
struct ProbeScreen final : engine::Component {
    static constexpr std::string_view kTypeName = "ProbeScreen";
    int created = 0;
    int firstShown = 0;

protected:
    void OnCreate() override { ++created; }
    void OnFirstShow() override { ++firstShown; }
};

// Keeps the toast texts in the order of the calls, repeats included.
struct FakeTipsPanel final : engine::Component, ToastHost {
    static constexpr std::string_view kTypeName = "FakeTipsPanel";
    std::vector<std::string> shown;
    void ShowTips(const std::string& content) override { shown.push_back(content); }
};

// Holds the arguments of the latest ShowWindow call: another call overwrites them while filled
// goes on counting. Neither callback runs here; a test invokes confirm or cancel itself to play
// the button press.
struct FakeWindow final : engine::Component, ConfirmationWindow {
    static constexpr std::string_view kTypeName = "FakeWindow";
    int filled = 0;
    std::string content;
    std::string title;
    Callback confirm;
    bool cancelShown = false;
    Callback cancel;
    void ShowWindow(const std::string& content_str, const std::string& title_str,
                    Callback confirmCb, bool need_cancle, Callback cancleCb) override {
        ++filled;
        content = content_str;
        title = title_str;
        confirm = std::move(confirmCb);
        cancelShown = need_cancle;
        cancel = std::move(cancleCb);
    }
};

}  // namespace zephyl::testing_support
