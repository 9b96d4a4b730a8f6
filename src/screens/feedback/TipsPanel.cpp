/*
 * Shows a message by cloning a template element under this component's own element and handing the
 * clone to a tween that destroys it at the end. No running toast is recorded, so overlapping calls
 * do not touch each other.
 */
#include "screens/feedback/TipsPanel.h"

#include <stdexcept>

#include "core/AppServices.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/Text.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {

ZEPHYL_REGISTER_SCREEN(TipsPanel)

namespace {

constexpr float kRise = 300;
constexpr float kSeconds = 0.6f;

// Looks at the element itself before its children, in child order. Null means the subtree holds no
// text, and ShowTips then lets the toast rise without the message.
ui::Text* FirstText(engine::Element& element) {
    if (auto* text = element.GetComponent<ui::Text>()) return text;
    for (std::size_t i = 0; i < element.ChildCount(); ++i)
        if (ui::Text* text = FirstText(*element.Child(i))) return text;
    return nullptr;
}

}  // namespace

void TipsPanel::Describe(engine::PropertyIO& io) { io.Ref("item", item); }

void TipsPanel::ShowTips(const std::string& content) {
    engine::Element* templateItem = item.Get();
    if (!templateItem) throw std::logic_error("TipsPanel: the view has no toast template 'item'");
    engine::Element& toast = AppServices::Current().views->Clone(*templateItem, GetElement());
    if (ui::Text* text = FirstText(toast)) text->SetText(content);
    toast.SetScale({1, 1});
    toast.SetLocalPosition({0, 0});
    toast.SetActive(true);
    // The callback runs after this call has returned, so it holds the toast weakly: one that is
    // already gone is left alone.
    engine::Weak<engine::Element> rising = &toast;
    GetEngine().GetTweens().MoveLocalY(toast, kRise, kSeconds, [rising] {
        if (engine::Element* done = rising.Get()) done->Destroy();
    });
}

}  // namespace zephyl
