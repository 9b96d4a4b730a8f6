#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Weak.h"

namespace zephyl {

namespace ui {
class Button;
}

// What a button that fetches an article reads while the article is on its way.
inline constexpr std::string_view kLoadingLabel = "加载中…";

// Puts kLoadingLabel on the button's "label" text and answers the text it had; nothing when it
// has no label or shows kLoadingLabel already (whoever put it there puts the text back).
std::optional<std::string> ShowLoading(const engine::Weak<ui::Button>& button);
// Puts the label's own text back, once the article has come or the exchange failed.
void ShowLoaded(const engine::Weak<ui::Button>& button, const std::optional<std::string>& own);

}  // namespace zephyl
