/*
 * Turns the text of a server answer into JSON and reads its code, throwing fixed messages on
 * failure.
 */
#include "net/AccountAnswer.h"

#include <optional>
#include <stdexcept>

#include "platform/json/Json.h"

namespace zephyl {

json::Json ParseAnswer(std::string_view text) {
    std::optional<json::Json> answer = json::Parse(text);
    if (!answer) throw std::runtime_error("server answer is not JSON");
    return std::move(*answer);
}

std::int32_t ReadCode(const json::Json& answer) {
    const json::Json* code = json::Member(answer, "code");
    // A missing code and one that is not an integer both end as an empty value, hence the single
    // error.
    std::optional<std::int32_t> value = code ? json::ReadInt32(*code) : std::nullopt;
    if (!value) throw std::runtime_error("server answer has no integer code");
    return *value;
}

}  // namespace zephyl
