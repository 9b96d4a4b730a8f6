#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl::devserver {

// The development server's stand-in for a language model: replies to the other person's message
// in one of the keyboard's reply styles, composed from a phrase bank and keyed on plain features
// of the message (a greeting, a question, an emoji, its length and a few topic words). The same
// style and message always give the same replies, so flows and screenshots stay stable.
//
// Every style answers two replies for a short message and three otherwise, all different; a
// style the bank does not know answers in a neutral voice.
std::vector<std::string> ComposeReplies(std::string_view style, std::string_view message);

// The style labels the bank writes for, the keyboard's own buttons.
std::span<const std::string_view> KnownStyles();

}  // namespace zephyl::devserver
