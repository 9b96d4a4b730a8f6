#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/FeedbackScreens.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace engine {
class Element;
}

// The toast host on the view "TipsPanel". Every toast is a copy of the template `item` that
// starts at the host's origin, rises 300 units in 0.6 seconds with a sine ease-in and is then
// destroyed. There is no queue and no limit: toasts shown close together rise over each other,
// the later one in front. The host itself stays open for the whole run.
class TipsPanel final : public engine::Component, public ToastHost {
public:
    static constexpr std::string_view kTypeName = ScreenName::TipsPanel;

    void ShowTips(const std::string& content) override;

    void Describe(engine::PropertyIO& io) override;

private:
    // An element holding a text element (the first one depth-first takes the message).
    engine::Weak<engine::Element> item;
};

}  // namespace zephyl
