#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyl::flow {

// Splits one line into words the way a shell does: blanks separate words;
// 'single quotes' keep everything as it is; "double quotes" keep everything
// but \" and \\, which stand for " and \; outside quotes a backslash keeps
// the next character as it is; an unquoted # at the start of a word begins a
// comment that runs to the end of the line. Quotes can make an empty word.
// Throws std::invalid_argument for an unterminated quote or a trailing
// backslash.
std::vector<std::string> SplitArguments(std::string_view line);

}  // namespace zephyl::flow
