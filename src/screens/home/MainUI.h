#pragma once

#include <string_view>

#include "core/BusSubscriptions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl {

namespace engine {
class Element;
}
namespace ui {
class Button;
class Slider;
class Text;
}  // namespace ui

// The home page on "Mainpanel": the heartbeat slider, the artwork of the user's sex, and the
// ways to the shop, the questionnaire, the number binding and the keyboard trial.
//
// When first shown it asks the host about the keyboard and sends the user to the activation
// screen, or, with the keyboard ready, to the questionnaire while no profile is chosen; it then
// asks for the membership status (the sign-in flow reads the answer). Every heartbeat change is
// stored and mirrored to the host at once and sent to the server at most once a second: the
// first change starts a second that later changes neither restart nor extend, and the value
// sent is the one stored when it ends. A change still waiting when the page is destroyed stays
// stored and is not sent by it. The page does not read its requests' answers.
class MainUI final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MainUI";

    void Describe(engine::PropertyIO& io) override;

    // The activation screen closed: the questionnaire follows while no profile is chosen.
    void OnUIClosed(EventSender sender, const EventArgs* param);
    // The user record or the bound number changed: the artwork and the bind button follow.
    void OnUserInfoUpdated(EventSender sender, const EventArgs* param);

protected:
    void OnFirstShow() override;
    void OnFrame(float dt) override;

private:
    void OnHeartbeatChanged(float value);
    void OnTryKeyboard();
    void ApplyGenderViews();
    void ShowBindButton();
    bool InEditor();

    engine::Weak<ui::Button> btn_vip;
    engine::Weak<ui::Slider> xindong_slider;
    engine::Weak<ui::Text> xindongzhi_text;
    engine::Weak<ui::Button> btn_tiyan;
    engine::Weak<ui::Button> btn_bq;
    engine::Weak<ui::Button> btn_bq1;
    engine::Weak<ui::Button> btn_bq2;
    engine::Weak<ui::Button> btn_bind;
    engine::Weak<ui::Text> btn_tiyan_lable;
    engine::Weak<engine::Element> girl;
    engine::Weak<engine::Element> grid_girl;
    engine::Weak<engine::Element> boy;
    engine::Weak<engine::Element> grid_boy;

    bool iskeyboard_enabled = false;
    bool iskeyboead_selected = false;
    bool xindongvaluehasChanged = false;
    float _checktime = 0;

    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
