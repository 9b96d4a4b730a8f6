#pragma once

#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The personal centre's rules, apart from its views.

// The name the personal centre shows for a user record: its "nickname" when the record has one,
// else its "phone_number", else its "account_id" (empty when that is null or missing). A member
// that is present wins even when it is empty, as the server chose to send it.
std::string DisplayName(const json::Json& record);
// "UID ：" (a blank and a full-width colon) followed by the record's "account_id" as text.
std::string UidLine(const json::Json& record);
// "当前版本" directly followed by the build's version: "当前版本0.1.0".
std::string VersionText(std::string_view version);

// What the report screen says: a reason is asked for until one is typed, and a typed one (blanks
// count) is only acknowledged: it is neither sent nor stored.
inline constexpr std::string_view kReportNeedsReason = "请先输入举报理由";
inline constexpr std::string_view kReportDone = "已举报成功，我们会尽快处理";

}  // namespace zephyl
