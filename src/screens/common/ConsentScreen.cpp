/*
 * Sets the title and passes the two buttons to the subclass's OnAgree and OnDecline; a subclass
 * that overrides OnFirstShow must call this one to keep both.
 */
#include "screens/common/ConsentScreen.h"

#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zephyl {

void ConsentScreen::Describe(engine::PropertyIO& io) {
    io.Ref("btn_agree", btn_agree);
    io.Ref("btn_esc", btn_esc);
    io.Ref("title_text", title_text);
}

void ConsentScreen::OnFirstShow() {
    title_text->SetText("Zephyl键盘");
    btn_agree->onClick.AddListener([this] { OnAgree(); });
    btn_esc->onClick.AddListener([this] { OnDecline(); });
}

}  // namespace zephyl
