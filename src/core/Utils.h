#pragma once

#include <chrono>
#include <cstdint>

namespace zephyl {

class Utils {
public:
    // A date-time on the device's wall clock, without a zone.
    using LocalDateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // Seconds from 1970-01-01 00:00:00 UTC, as the local clock showed that instant, to `t`,
    // truncated toward zero to 32 bits. For a zone whose offset has not changed since 1970 and
    // `t` = Now(), this is the Unix time.
    static std::int32_t Time2Stamp(LocalDateTime t);

    // The current local date-time.
    static LocalDateTime Now();

    Utils() = delete;
};

}  // namespace zephyl
