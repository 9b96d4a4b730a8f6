#include "core/Utils.h"

#include <time.h>

#include "platform/engine/PlatformServices.h"

namespace zephyl {

namespace {

// The local zone's offset from UTC in force at `instant`, from the C library's zone data
// (the standard library here has no time-zone database).
std::chrono::seconds OffsetAt(std::time_t instant) {
    std::tm local{};
    localtime_r(&instant, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace

std::int64_t Utils::Time2Stamp(LocalDateTime t) {
    using namespace std::chrono;
    const local_seconds epochOnLocalClock{OffsetAt(0)};
    return duration_cast<std::chrono::seconds>(t - epochOnLocalClock).count();
}

Utils::LocalDateTime Utils::Now(const engine::PlatformServices& platform) {
    using namespace std::chrono;
    const system_clock::time_point now = platform.WallTime();
    const std::time_t nowSeconds = system_clock::to_time_t(now);
    return LocalDateTime{now.time_since_epoch() + OffsetAt(nowSeconds)};
}

std::chrono::year_month_day Utils::Today(const engine::PlatformServices& platform) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(Now(platform))};
}

}  // namespace zephyl
