/*
 * Derives a command's name and argument limits from its usage line once, in the constructor, so
 * later queries only read stored results. The line is cut at spaces; the first word is the name
 * and each further word counts as one argument. A line that breaks the rules throws, so no grammar
 * is ever built from it.
 */
#include "platform/flow/CommandGrammar.h"

#include <stdexcept>

namespace zephyl::flow {

namespace {

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
        const std::size_t end = text.find(' ', start);
        // At the last word end is npos; substr cuts the huge length down to what remains, and the
        // next search finds nothing.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return words;
}

}  // namespace

CommandGrammar::CommandGrammar(std::string_view usage, std::vector<ArgKind> kinds)
    : usage_(usage), kinds_(std::move(kinds)) {
    auto refuse = [&](const std::string& problem) {
        throw std::logic_error("flow command usage \"" + usage_ + "\": " + problem);
    };
    const std::vector<std::string_view> words = Words(usage);
    if (words.empty()) refuse("no command name");
    name_ = std::string(words.front());
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string_view word = words[i];
        const bool optional = word.starts_with('[');
        if (optional && !word.ends_with(']')) refuse("an unclosed [ in " + std::string(word));
        // The two counts differ once an optional argument has been seen; "drag PATH DX DY [STEPS]"
        // ends with 3 and 4.
        if (!optional && maxArgs_ > minArgs_)
            refuse("the required " + std::string(word) + " follows an optional argument");
        ++maxArgs_;
        if (!optional) ++minArgs_;
    }
    if (kinds_.size() > maxArgs_) refuse("more kinds than arguments");
}

ArgKind CommandGrammar::KindOf(std::size_t argument) const {
    return argument < kinds_.size() ? kinds_[argument] : ArgKind::Text;
}

}  // namespace zephyl::flow
