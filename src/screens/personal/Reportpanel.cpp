/*
 * Checks that a reason was typed when the confirm button is tapped, then closes the screen and
 * shows a toast. The close button comes from PersonalSubScreen, whose Describe() and OnFirstShow()
 * the overrides here must call.
 */
#include "screens/personal/Reportpanel.h"

#include <string>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"
#include "screens/personal/PersonalRules.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Reportpanel)

void Reportpanel::Describe(engine::PropertyIO& io) {
    PersonalSubScreen::Describe(io);
    io.Ref("input", input);
    io.Ref("btn_confirm", btn_confirm);
}

void Reportpanel::OnFirstShow() {
    PersonalSubScreen::OnFirstShow();
    btn_confirm->onClick.AddListener([this] { Confirm(); });
    // The screen is there to take a reason: typing starts at once.
    input->ActivateInputField();
}

void Reportpanel::Confirm() {
    if (input->GetText().empty()) {
        UIManager::instance->ShowTips(std::string(kReportNeedsReason));
        return;
    }
    // Closing destroys this screen, so what follows uses the UIManager singleton and a constant,
    // not a member.
    Close();
    UIManager::instance->ShowTips(std::string(kReportDone));
}

}  // namespace zephyl
