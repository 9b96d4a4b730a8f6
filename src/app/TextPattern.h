#pragma once

#include <string_view>

namespace zephyl::app {

// Whether `text` is `pattern` as a whole, each "*" of the pattern standing for any run of
// characters: what a flow expects of a text it cannot know entirely (a date, a port, a
// credential).
bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace zephyl::app
