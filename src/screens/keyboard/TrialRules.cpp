/*
 * Builds the keyboard trial's request body, reads its answer, and holds the decisions of the
 * guided tour. The functions keep no state between calls: each works from its arguments alone.
 * StyleOf takes a style from a button's text, a form ChatCompletionBody accepts, and
 * ReadChatAnswer sorts the text that comes back. TourStepLayout returns changes to views instead
 * of touching them, so applying them is left to the caller.
 */
#include "screens/keyboard/TrialRules.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"
#include "screens/common/UserGender.h"

namespace zephyl {

json::Json ChatCompletionBody(std::string_view style, std::string_view content) {
    json::Json body = json::Json::object();
    body["category"] = "DouBao";
    body["prompt_id"] = 1;
    body["lang_style"] = style;
    body["content"] = content;
    return body;
}

namespace {

const ui::Text* FirstText(const engine::Element& element) {
    // The element's own text wins over those below it; each child's subtree is then searched whole
    // before the next child.
    if (const auto* text = element.GetComponent<ui::Text>()) return text;
    for (std::size_t i = 0; i < element.ChildCount(); ++i)
        if (const ui::Text* text = FirstText(*element.Child(i))) return text;
    return nullptr;
}

}  // namespace

std::string StyleOf(const engine::Element& button) {
    const ui::Text* text = FirstText(button);
    if (!text) throw std::logic_error("reply-style button '" + button.Name() + "' has no text");
    return text->GetText();
}

ChatAnswer ReadChatAnswer(std::string_view received) {
    const std::optional<json::Json> answer = json::Parse(received);
    if (!answer) return {ChatAnswer::Kind::Unreadable, {}};
    const json::Json* code = json::Member(*answer, "code");
    const json::Json* data = json::Member(*answer, "data");
    const json::Json* content = data ? json::Member(*data, "content") : nullptr;
    // ReadInt32 gives no value for a `code` that is not an integer, which also differs from 0 and
    // so counts as a failure. The array and emptiness tests must come before `front()` below.
    if (!code || json::ReadInt32(*code) != 0 || !content || !content->is_array() ||
        content->empty())
        return {ChatAnswer::Kind::Failed, {}};
    return {ChatAnswer::Kind::Reply, json::TextOf(content->front())};
}

// An absent flag compares unequal to "1", so a first run wants the tour.
bool TourWanted(const std::optional<std::string>& storedFlag) { return storedFlag != "1"; }

std::string TourHeartbeatText(const std::optional<std::string>& storedHeartbeat) {
    return storedHeartbeat.value_or("0") + "%";
}

std::optional<TourLayout> TourStepLayout(std::int32_t step, std::optional<std::int32_t> gender) {
    using V = TourView;
    // Each entry starts without a value, meaning "leave as it is"; `set` fills in just the views a
    // step names.
    TourLayout layout{};
    const auto set = [&layout](std::initializer_list<V> views, bool shown) {
        for (V view : views) layout[static_cast<std::size_t>(view)] = shown;
    };
    switch (step) {
        case 0:
            set({V::guide_top, V::guide_copy}, true);
            set({V::guide_get, V::guide_paste, V::guide_send, V::guide_bottom}, false);
            break;
        case 1: {
            set({V::guide_paste, V::guide_bottom}, true);
            set({V::guide_copy, V::guide_get, V::guide_send}, false);
            // Gender 1 shows guide_bottom_boy and guid_getboy and hides the two girl views; with
            // no gender all four are hidden.
            const GenderViews views = GenderViewsOf(gender);
            set({V::guide_bottom_boy, V::guid_getboy}, views.boy);
            set({V::guid_bottom_girl, V::guid_getgirl}, views.girl);
            break;
        }
        case 2:
            set({V::guide_get, V::guide_bottom}, true);
            set({V::guide_copy, V::guide_paste, V::guide_send}, false);
            break;
        // guide_bottom is in neither list, so it keeps the state it had after step 2.
        case 3:
            set({V::guide_send}, true);
            set({V::guide_copy, V::guide_get, V::guide_paste}, false);
            break;
        case 4:
            set({V::guide_end}, true);
            set({V::guide_copy, V::guide_get, V::guide_paste, V::guide_send}, false);
            break;
        default:
            return std::nullopt;
    }
    return layout;
}

}  // namespace zephyl
