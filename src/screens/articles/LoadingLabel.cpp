/*
 * Swaps a button's label for the loading text and back; the caller keeps the original text between
 * the two calls.
 */
#include "screens/articles/LoadingLabel.h"

#include "platform/engine/Element.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zephyl {

namespace {
ui::Text* LabelOf(const engine::Weak<ui::Button>& button) {
    engine::Element* element = button ? button->GetElement().FindChild("label") : nullptr;
    return element ? element->GetComponent<ui::Text>() : nullptr;
}
}  // namespace

std::optional<std::string> ShowLoading(const engine::Weak<ui::Button>& button) {
    ui::Text* label = LabelOf(button);
    if (!label || label->GetText() == kLoadingLabel) return std::nullopt;
    std::string own = label->GetText();
    label->SetText(std::string(kLoadingLabel));
    return own;
}

// Looks the label up again, since the button may have gone during the wait; an empty `own` leaves
// the label alone.
void ShowLoaded(const engine::Weak<ui::Button>& button, const std::optional<std::string>& own) {
    if (ui::Text* label = LabelOf(button); label && own) label->SetText(*own);
}

}  // namespace zephyl
