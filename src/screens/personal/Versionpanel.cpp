/*
 * Fills in the product name and the version text on the first show, and leaves the close button to
 * PersonalSubScreen.
 */
#include "screens/personal/Versionpanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Text.h"
#include "screens/ScreenRegistry.h"
#include "screens/personal/PersonalRules.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(Versionpanel)

void Versionpanel::Describe(engine::PropertyIO& io) {
    // The base binds btn_close here, which its OnFirstShow() dereferences when it adds the
    // listener.
    PersonalSubScreen::Describe(io);
    io.Ref("title_text", title_text);
    io.Ref("version_text", version_text);
}

void Versionpanel::OnFirstShow() {
    title_text->SetText("Zephyl键盘");
    version_text->SetText(VersionText(GetEngine().Services().AppVersion()));
    PersonalSubScreen::OnFirstShow();
}

}  // namespace zephyl
