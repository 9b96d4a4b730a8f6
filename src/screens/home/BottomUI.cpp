/*
 * Binds one shared handler to all tab toggles; the handler finds the chosen tab by scanning for
 * the toggle that is on and opens the page at the same index, so the view must list the toggles in
 * the order of pages.
 */
#include "screens/home/BottomUI.h"

#include <stdexcept>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(BottomUI)

void BottomUI::Describe(engine::PropertyIO& io) { io.RefList("toggleList", toggleList); }

void BottomUI::OnCreate() {
    // The handler indexes pages by toggle position, so a longer list could read past its end.
    if (toggleList.size() != pages.size())
        throw std::logic_error("Bottompanel: toggleList needs one toggle for each of the " +
                               std::to_string(pages.size()) + " pages");
    for (const engine::Weak<ui::Toggle>& toggle : toggleList)
        toggle->onValueChanged.AddListener([this](bool isOn) { ToggleValueChanged(isOn); });
}

void BottomUI::ToggleValueChanged(bool isOn) {
    if (!isOn) return;
    for (std::size_t i = 0; i < toggleList.size(); ++i) {
        if (toggleList[i]->IsOn()) {
            UIManager::instance->ShowUI(pages[i], UILAYER::UI_DEFUALT);
            return;
        }
    }
}

}  // namespace zephyl
