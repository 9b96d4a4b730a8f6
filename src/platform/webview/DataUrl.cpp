/*
 * Decodes a `data:` address in one pass: the first comma splits it into a header, which only
 * decides the encoding, and a payload. Both encodings go through PercentDecode, and Base64 is then
 * decoded from its result. Any malformed part makes the whole result empty rather than partial.
 */
#include "platform/webview/DataUrl.h"

#include <cctype>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

namespace zephyl::webview {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A plus sign stays as it is, because Base64 payloads pass through here too.
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // "%41" gives 4 * 16 + 1 = 65, an 'A', while "%4" and "%zz" fail.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

}  // namespace

std::optional<std::string> DecodeDataUrl(std::string_view url) {
    if (!StartsWithNoCase(url, "data:")) return std::nullopt;
    url.remove_prefix(5);
    const std::size_t comma = url.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view header = url.substr(0, comma), payload = url.substr(comma + 1);
    // The mark counts only at the header's very end, in either case.
    const bool base64 =
        header.size() >= 7 && StartsWithNoCase(header.substr(header.size() - 7), ";base64");
    if (!base64) return PercentDecode(payload);
    // Addresses in HTML attributes are often wrapped over lines, or percent-encoded.
    const std::optional<std::string> text = PercentDecode(payload);
    if (!text) return std::nullopt;
    try {
        const crypto::Bytes bytes = crypto::Base64DecodeSkippingWhiteSpace(*text);
        return std::string(bytes.begin(), bytes.end());
    } catch (const crypto::Error&) {
        return std::nullopt;
    }
}

}  // namespace zephyl::webview
