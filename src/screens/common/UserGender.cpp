/*
 * Reads the gender out of the stored user record and turns it into the pair of flags that choose
 * between male and female views.
 */
#include "screens/common/UserGender.h"

#include <stdexcept>

#include "platform/json/Json.h"

namespace zephyl {

std::optional<std::int32_t> GenderOf(const std::optional<std::string>& userRecord) {
    if (!userRecord) return std::nullopt;
    const std::optional<json::Json> record = json::Parse(*userRecord);
    if (!record) throw std::runtime_error("the stored user record is not JSON");
    const json::Json* myself = json::Member(*record, "myself");
    if (!myself) return std::nullopt;
    const json::Json* gender = json::Member(*myself, "gender");
    if (!gender) return std::nullopt;
    const std::optional<std::int32_t> value = json::ReadInt32(*gender);
    if (!value) throw std::runtime_error("myself.gender of the stored user record is no integer");
    return value;
}

// An empty optional equals no number, so a missing gender, like 2, leaves both flags false and
// neither variant is shown.
GenderViews GenderViewsOf(std::optional<std::int32_t> gender) {
    return {.boy = gender == 1, .girl = gender == 0};
}

}  // namespace zephyl
