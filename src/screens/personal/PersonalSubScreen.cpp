/*
 * Binds and wires the close button that the small personal screens share.
 */
#include "screens/personal/PersonalSubScreen.h"

#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "screenmanager/UIManager.h"

namespace zephyl {

void PersonalSubScreen::Describe(engine::PropertyIO& io) { io.Ref("btn_close", btn_close); }

void PersonalSubScreen::OnFirstShow() {
    btn_close->onClick.AddListener([this] { Close(); });
}

// screenName_ is a view, so the characters passed to the constructor must outlive the screen.
void PersonalSubScreen::Close() { UIManager::instance->HideUI(screenName_, false); }

}  // namespace zephyl
