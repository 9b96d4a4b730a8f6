/*
 * Scans the line once from left to right, gathering characters into one pending word that is
 * stored at an unquoted blank or at the end of the line. Quoted and bare pieces that touch join
 * up: a'b c'd gives the single word ab cd. A separate flag, not the word's length, tells whether a
 * word has begun, which is how '' yields an empty word.
 */
#include "platform/flow/ArgumentSplitter.h"

#include <stdexcept>

namespace zephyl::flow {

namespace {
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }
}  // namespace

std::vector<std::string> SplitArguments(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char ch = line[i];
        if (IsBlank(ch)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is emptied before the next word.
            word.clear();
            inWord = false;
            ++i;
        } else if (ch == '#' && !inWord) {
            break;
        } else if (ch == '\'') {
            const std::size_t close = line.find('\'', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("unterminated ' quote");
            word.append(line.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (ch == '"') {
            inWord = true;
            for (++i;; ++i) {
                if (i >= line.size()) throw std::invalid_argument("unterminated \" quote");
                if (line[i] == '"') break;
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                word += line[i];
            }
            ++i;
        } else if (ch == '\\') {
            if (i + 1 >= line.size()) throw std::invalid_argument("a backslash ends the line");
            word += line[i + 1];
            inWord = true;
            i += 2;
        } else {
            word += ch;
            inWord = true;
            ++i;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace zephyl::flow
