#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace zephyl {

namespace engine {
class Element;
}

// The keyboard trial's rules, apart from its view.

inline constexpr std::string_view kTrialTitle = "体验Zephyl键盘";
// What the paste slot shows while it is empty; a style button sends nothing while it shows this.
inline constexpr std::string_view kEmptyPasteSlot = "+ 请粘贴TA的对话";
// The styles the tour's two buttons send, for men and for women.
inline constexpr std::string_view kTourStyleBoy = "情场高手";
inline constexpr std::string_view kTourStyleGirl = "撒娇";
// The sample message the tour pastes.
inline constexpr std::size_t kTourMessage = 1;

// The chat-completion body: "category" "DouBao", "prompt_id" 1, "lang_style" and "content", in
// that order.
json::Json ChatCompletionBody(std::string_view style, std::string_view content);

// A reply-style button's style: the text of the first text on the button's element or below it,
// depth first. A button without any text is a fault of the view and throws.
std::string StyleOf(const engine::Element& button);

// What a chat-completion answer says: its first reply; a failure (a non-zero `code`, no `data`,
// no `content` or an empty one); or nothing readable, for a text that is not JSON at all (an
// answer the pipeline could not decrypt, say), which is left alone.
struct ChatAnswer {
    enum class Kind { Reply, Failed, Unreadable };
    Kind kind = Kind::Unreadable;
    std::string reply;  // the first element of `data.content`, as text
};
ChatAnswer ReadChatAnswer(std::string_view received);

// Whether the tour is still to be shown: the stored flag is anything but "1".
bool TourWanted(const std::optional<std::string>& storedFlag);
// The heartbeat shown in the tour: the stored value and "%", "0%" when none is stored.
std::string TourHeartbeatText(const std::optional<std::string>& storedHeartbeat);

// The tour's views that its steps show and hide.
enum class TourView {
    guide_top,
    guide_copy,
    guide_paste,
    guide_bottom,
    guide_bottom_boy,
    guid_bottom_girl,
    guide_get,
    guid_getboy,
    guid_getgirl,
    guide_send,
    guide_end,
};
inline constexpr std::size_t kTourViewCount = 11;
// For each view, in the order of TourView: shown (true), hidden (false), or left as it is.
using TourLayout = std::array<std::optional<bool>, kTourViewCount>;
// What step 0 to 4 does to the views for the user's gender; none for any other step. Step 1 shows
// the male variants exactly for gender 1 and the female ones exactly for 0, and hides the others.
std::optional<TourLayout> TourStepLayout(std::int32_t step, std::optional<std::int32_t> gender);

}  // namespace zephyl
