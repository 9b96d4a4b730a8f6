/*
 * A payment hand-off becomes a title and display lines. SummariseHandOff tries the argument as a
 * JSON object first and falls back to splitting it as an order string; both routes format named
 * values through Line, which is where the credential is masked.
 */
#include "app/HandOffSummary.h"

#include <optional>
#include <string_view>

#include "bridge/HostMethods.h"
#include "platform/json/Json.h"

namespace zephyl::app {

namespace {

constexpr std::string_view kHidden = "••••••";

std::string PayAppOf(const std::string& method) {
    if (method == HostMethod::wechatPayApp) return "微信支付";
    if (method == HostMethod::alipayV2) return "支付宝";
    if (method == HostMethod::alipayMiniApp) return "支付宝小程序";
    // An unrecognised method is shown under its own name.
    return method;
}

std::string Line(std::string_view name, std::string_view value) {
    // The comparison is exact and case-sensitive, and the mask has a fixed length, so it does not
    // reveal the length of the value.
    const bool secret = name == "auth";
    return std::string(name) + ": " + std::string(secret ? kHidden : value);
}

// "a=1&b=2" as one line a pair; a text without pairs as it stands.
std::vector<std::string> PairLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        // Only the first '=' separates, so "sign=ab==" becomes "sign: ab==". Values are not
        // percent-decoded.
        const std::size_t equals = pair.find('=');
        lines.push_back(equals == std::string_view::npos
                            ? std::string(pair)
                            : Line(pair.substr(0, equals), pair.substr(equals + 1)));
        // The last pair has no '&' after it; without this break, npos + 1 would wrap to 0 and the
        // loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

HandOffSummary SummariseHandOff(const std::string& method, const std::string& argument) {
    HandOffSummary summary{PayAppOf(method), {}};
    const std::optional<json::Json> object = json::Parse(argument);
    // Valid JSON that is not an object, such as a bare number, is also treated as an order string.
    if (object && object->is_object()) {
        for (auto it = object->begin(); it != object->end(); ++it)
            summary.lines.push_back(Line(it.key(), json::TextOf(it.value())));
    } else {
        summary.lines = PairLines(argument);
    }
    return summary;
}

}  // namespace zephyl::app
