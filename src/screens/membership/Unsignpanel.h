#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/json/Json.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace ui {
class Button;
}

// The cancellation of the automatic renewal, opened from the shop. It reads the stored
// membership record once, when first shown: without a renewal agreement (`agreement_info`) it
// shows the notice `no_sign`, and the confirm button only says that no subscription was found.
// With one, the confirm button asks once more; confirming sends the cancellation, and the screen
// stays as it is: the reply is not read, and the record is refreshed by the next membership-status
// answer. Each confirmation sends again.
class Unsignpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::Unsignpanel;

    void Describe(engine::PropertyIO& io) override;

    // The stored membership record, none when nothing is stored.
    std::optional<json::Json> vipData;

protected:
    void OnFirstShow() override;

private:
    void Confirm();

    engine::Weak<ui::Button> btn_close;
    engine::Weak<ui::Button> btn_confirm;
    engine::Weak<engine::Element> no_sign;
};

}  // namespace zephyl
