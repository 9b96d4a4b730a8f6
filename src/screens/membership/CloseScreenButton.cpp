/*
 * Adds a click listener to the Button on its own element that hides the screen named by the
 * `screen` property.
 */
#include "screens/membership/CloseScreenButton.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(CloseScreenButton)

void CloseScreenButton::Describe(engine::PropertyIO& io) { io.Field("screen", screen); }

void CloseScreenButton::OnFirstShow() {
    auto* button = GetElement().GetComponent<ui::Button>();
    // A missing Button throws at first show, so a wrongly built view fails there and not as a dead
    // button.
    if (!button)
        throw std::logic_error("CloseScreenButton on '" + GetElement().Name() + "' needs a Button");
    button->onClick.AddListener([this] { UIManager::instance->HideUI(screen, false); });
}

}  // namespace zephyl
