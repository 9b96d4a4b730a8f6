/*
 * Walks the members of a viewport content from left to right and lets the first one named width
 * decide the answer, so a second width is never reached. The helpers trim and compare views into
 * the caller's text, so no text is copied. A member without an equals sign or with another name is
 * skipped.
 */
#include "platform/webview/Viewport.h"

#include <cctype>
#include <charconv>
#include <string>

namespace zephyl::webview {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<int> ViewportWidth(std::string_view content) {
    // Members are separated by commas (or, as browsers also accept, semicolons).
    while (!content.empty()) {
        const std::size_t end = content.find_first_of(",;");
        const std::string_view member = content.substr(0, end);
        // The last member has no separator after it: the remainder becomes empty, which ends the
        // loop.
        content = end == std::string_view::npos ? std::string_view{} : content.substr(end + 1);
        const std::size_t equals = member.find('=');
        if (equals == std::string_view::npos) continue;
        // Case and surrounding white space do not count in the name: " Width = 750" matches.
        if (!SameLetters(Trimmed(member.substr(0, equals)), "width")) continue;
        const std::string_view value = Trimmed(member.substr(equals + 1));
        double width = 0;
        const auto [rest, error] =
            std::from_chars(value.data(), value.data() + value.size(), width);
        // Written so that NaN, which from_chars reads, fails it too.
        if (error != std::errc() || !(width >= 100 && width <= 10000)) return std::nullopt;
        // "750px" is read as 750, as browsers do.
        const std::string_view unit(rest,
                                    static_cast<std::size_t>(value.data() + value.size() - rest));
        if (!unit.empty() && unit != "px") return std::nullopt;
        // The range check above keeps the cast within int; a fraction is cut off, so 750.9 gives
        // 750.
        return static_cast<int>(width);
    }
    return std::nullopt;
}

}  // namespace zephyl::webview
