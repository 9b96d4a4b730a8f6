#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {

namespace engine {
class Element;
}
namespace ui {
class Button;
class Toggle;
}  // namespace ui
class AgeListView;
struct TraitTick;

// The profile questionnaire: three pages, sex, birthday and personality traits, walked forwards
// only; the next buttons check nothing, so without a tap on a sex the answer is female. A sex
// choice lifts the mask off its picture. Traits are the tick boxes under the trait page's element
// "toggle", each named by the text "Label" below it, and are kept in the order they were ticked;
// "all traits" takes every label in the order of the boxes without ticking them.
//
// Finishing stores the answers (the birthday, the traits, the user record's `myself` and the sex,
// the last mirrored to the host for the keyboard), tells the app the user record changed, and
// only then sends the profile update; nothing is rolled back if the server refuses it. The screen
// stays until the sign-in flow closes it on the update's answer.
//
// Opened from the home page's profile cards (on UI_MIDLE), the questionnaire starts from the
// answers the stored user record holds, and its close control leaves it without sending
// anything; opened by the profile check it has neither.
class Characteristicpanel final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = ScreenName::Characteristicpanel;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    void ShowPage(const engine::Weak<engine::Element>& page);
    void StartFromStoredAnswers();
    void OnSexChanged(bool on);
    void OnTraitChanged(bool on);
    void ChooseAllTraits();
    std::vector<TraitTick> Ticks() const;
    void Send();

    engine::Weak<ui::Button> btn_close;
    engine::Weak<ui::Button> btn_set_next;
    engine::Weak<ui::Button> btn_age_next;
    engine::Weak<ui::Button> btn_trait_next;
    engine::Weak<ui::Button> btn_all_trait;
    std::vector<engine::Weak<ui::Toggle>> sex_toggles;
    std::vector<engine::Weak<engine::Element>> sex_togglesMask;
    engine::Weak<AgeListView> ageListView;
    // Filled from the trait page when the screen is first shown.
    std::vector<engine::Weak<ui::Toggle>> traitToggleList;
    engine::Weak<engine::Element> sex_page;
    engine::Weak<engine::Element> age_page;
    engine::Weak<engine::Element> trait_page;

    std::vector<std::string> trait_str_list;
    int current_sex = 0;
};

}  // namespace zephyl
