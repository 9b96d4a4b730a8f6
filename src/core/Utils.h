#pragma once

#include <chrono>
#include <cstdint>

namespace zephyl {

namespace engine {
class PlatformServices;
}

class Utils {
public:
    // A date-time on the device's wall clock, without a zone.
    using LocalDateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // Seconds from 1970-01-01 00:00:00 UTC, as the local clock showed that instant, to `t`,
    // truncated toward zero. For a zone whose offset has not changed since 1970 and `t` = Now(),
    // this is the Unix time. 64 bits, so that expiry times after 2038 compare as they should.
    static std::int64_t Time2Stamp(LocalDateTime t);

    // The current local date-time: the platform's wall clock read in the device's zone. The
    // caller hands in its engine's services (a component's GetEngine().Services()), so that a
    // test that sets the wall clock decides what every caller reads.
    static LocalDateTime Now(const engine::PlatformServices& platform);
    // The calendar date of Now().
    static std::chrono::year_month_day Today(const engine::PlatformServices& platform);

    Utils() = delete;
};

}  // namespace zephyl
