/*
 * Shows a question and runs the callback of the chosen answer, then closes unless that callback
 * has filled the window again. The click listeners are added once and read the callbacks at the
 * time of the click, so ShowWindow can be called repeatedly.
 */
#include "screens/feedback/CommonWindowpanel.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(CommonWindowpanel)

void CommonWindowpanel::Describe(engine::PropertyIO& io) {
    io.Ref("btn_confirm", btn_confirm);
    io.Ref("btn_quit", btn_quit);
    io.Ref("bg_img", bg_img);
    io.Ref("content", content);
    io.Ref("title", title);
}

void CommonWindowpanel::OnCreate() {
    btn_confirm->onClick.AddListener([this] { Answer(confirmCallBack); });
    btn_quit->onClick.AddListener([this] { Answer(cancleCallBack); });
    bg_img->onClick.AddListener([this] { Answer(cancleCallBack); });
}

void CommonWindowpanel::ShowWindow(const std::string& content_str, const std::string& title_str,
                                   Callback confirmCb, bool need_cancle, Callback cancleCb) {
    ++fills_;
    content->SetText(content_str);
    title->SetText(title_str);
    confirmCallBack = std::move(confirmCb);
    cancleCallBack = std::move(cancleCb);
    btn_quit->GetElement().SetActive(need_cancle);
}

// The callback is taken by value because it may call ShowWindow, which replaces the stored one
// while it is still running.
void CommonWindowpanel::Answer(Callback callback) {
    const std::uint64_t fillsBefore = fills_;
    if (callback) callback();
    // A changed count means the callback asked a new question: going from 1 to 2 keeps the window
    // open for it.
    if (fills_ != fillsBefore) return;
    UIManager::instance->HideUI(kTypeName, false);
}

}  // namespace zephyl
