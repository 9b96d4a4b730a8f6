/*
 * Matches header names without regard to case and scans an answer's headers with that match, in
 * stored order.
 */
#include "platform/http/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace zephyl::http {

bool SameHeaderName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> Response::HeaderValue(std::string_view name) const {
    for (const Header& header : headers)
        if (SameHeaderName(header.name, name)) return header.value;
    return std::nullopt;
}

}  // namespace zephyl::http
