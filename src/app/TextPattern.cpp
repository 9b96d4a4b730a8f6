/*
 * Matches by recursion, one star at a time, trying each place where the rest of the pattern could
 * begin.
 */
#include "app/TextPattern.h"

namespace zephyl::app {

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return text == pattern;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    std::string_view rest = pattern.substr(star + 1);
    // "a*c" on "abc" fails at 1 ("bc"), then matches at 2 ("c"); reaching text.size() lets a star
    // take everything left.
    for (std::size_t from = star; from <= text.size(); ++from)
        if (MatchesPattern(text.substr(from), rest)) return true;
    return false;
}

}  // namespace zephyl::app
