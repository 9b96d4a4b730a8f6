#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace ui {
class Toggle;
}

// The tab bar on "Bottompanel": one toggle a page, in one exclusive group. Turning a tab on opens
// its page on the default layer; the screen manager brings an open page to the front and
// otherwise closes the pages there before loading the new one. Tapping the tab that is already
// on changes nothing, so nothing is reloaded. The selected tab is the toggle group's state.
class BottomUI final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BottomUI";

    void Describe(engine::PropertyIO& io) override;

    // Bound to every tab's value change; a tab turning off does nothing.
    void ToggleValueChanged(bool isOn);

    // The page of each tab, by index.
    static constexpr std::array<std::string_view, 3> pages = {
        ScreenName::Mainpanel, ScreenName::Rarebookpanel, ScreenName::Personalpanel};

protected:
    void OnCreate() override;

private:
    std::vector<engine::Weak<ui::Toggle>> toggleList;
};

}  // namespace zephyl
