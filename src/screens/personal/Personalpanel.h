#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace ui {
class Button;
class Text;
}  // namespace ui

// The personal centre, the page of the third tab: the user's display name and account id, the
// ways to the version, messages, customer service and report screens (on UI_TOP, over the page)
// and four ways to the membership shop. The user record is read once, when the page is first
// shown; the tab bar builds the page afresh each time its tab is entered, which is when a changed
// name shows. A missing or unreadable record shows an empty name rather than failing the page.
class Personalpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::Personalpanel;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    void ShowUser();

    engine::Weak<ui::Text> user_name;
    engine::Weak<ui::Text> user_id;
    engine::Weak<ui::Text> appname_text;
    engine::Weak<ui::Button> btn_version;
    engine::Weak<ui::Button> btn_setting;
    engine::Weak<ui::Button> btn_service;
    engine::Weak<ui::Button> btn_report;
    engine::Weak<ui::Button> btn_vip;
    engine::Weak<ui::Button> btn_vip1;
    engine::Weak<ui::Button> btn_vip2;
    engine::Weak<ui::Button> btn_vip3;
};

}  // namespace zephyl
