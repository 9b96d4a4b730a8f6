/*
 * Turns a user record and a version into the texts that the personal screens show, without
 * touching a view.
 */
#include "screens/personal/PersonalRules.h"

#include "platform/json/Json.h"

namespace zephyl {

namespace {

// An absent "account_id" gives an empty text, so UidLine() then returns just its prefix.
std::string AccountId(const json::Json& record) {
    const json::Json* id = json::Member(record, "account_id");
    return id ? json::TextOf(*id) : std::string();
}

}  // namespace

std::string DisplayName(const json::Json& record) {
    // The order of the names is their precedence.
    for (const std::string_view name : {"nickname", "phone_number"})
        if (const json::Json* member = json::Member(record, name)) return json::TextOf(*member);
    return AccountId(record);
}

std::string UidLine(const json::Json& record) { return "UID ：" + AccountId(record); }

std::string VersionText(std::string_view version) { return "当前版本" + std::string(version); }

}  // namespace zephyl
