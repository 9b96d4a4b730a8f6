#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/Utils.h"
#include "platform/engine/PlatformServices.h"

namespace zephyl {
namespace {

using namespace std::chrono;

// Runs a test in one time zone and puts the process's zone back afterwards.
class Time2StampTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (const char* tz = getenv("TZ")) saved_ = tz;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The local wall-clock reading of a UTC instant, as the caller's local date-time.
    static Utils::LocalDateTime LocalReading(sys_seconds instant) {
        const std::time_t t = system_clock::to_time_t(instant);
        std::tm local{};
        localtime_r(&t, &local);
        return Utils::LocalDateTime{instant.time_since_epoch() + seconds(local.tm_gmtoff)};
    }

    std::optional<std::string> saved_;
};

TEST_P(Time2StampTest, OneSecondAfterTheEpochIsOne) {
    EXPECT_EQ(Utils::Time2Stamp(LocalReading(sys_seconds{1s})), 1);
}

TEST_P(Time2StampTest, FractionsOfASecondAreCutTowardZero) {
    const Utils::LocalDateTime epoch = LocalReading(sys_seconds{0s});
    EXPECT_EQ(Utils::Time2Stamp(epoch + 1900ms), 1);
    EXPECT_EQ(Utils::Time2Stamp(epoch - 1900ms), -1);
}

TEST_P(Time2StampTest, InstantsAfter2038AreReadWhole) {
    if (std::string(GetParam()) == "Europe/London") GTEST_SKIP() << "offset changed since 1970";
    EXPECT_EQ(Utils::Time2Stamp(LocalReading(sys_seconds{4102444800s})), 4102444800);
}

INSTANTIATE_TEST_SUITE_P(Zones, Time2StampTest,
                         ::testing::Values("UTC", "Asia/Shanghai", "Europe/London"));

class Time2StampInLondonTest : public Time2StampTest {};

// London kept summer time all through 1970, so its offset then differs from its winter offset
// now by an hour, and the result is an hour short of the Unix time.
TEST_P(Time2StampInLondonTest, UsesTheOffsetInForceAtTheEpoch) {
    const sys_seconds winterNoon = sys_days{2024y / January / 15} + 12h;
    EXPECT_EQ(Utils::Time2Stamp(LocalReading(winterNoon)),
              winterNoon.time_since_epoch().count() - 3600);
}

INSTANTIATE_TEST_SUITE_P(London, Time2StampInLondonTest, ::testing::Values("Europe/London"));

TEST_P(Time2StampTest, NowIsTheUnixTimeWhereTheOffsetNeverChanged) {
    if (std::string(GetParam()) == "Europe/London") GTEST_SKIP() << "offset changed since 1970";
    const engine::PlatformServices platform;
    const auto unixNow = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(Utils::Time2Stamp(Utils::Now(platform)), unixNow, 2);
}

// Summer and winter, so that the zone's offset is taken at the instant read, not at the epoch.
TEST_P(Time2StampTest, NowIsTheSetWallTimeInTheLocalZone) {
    engine::PlatformServices platform;
    for (const sys_seconds instant :
         {sys_days{2024y / January / 15} + 12h, sys_days{2024y / July / 15} + 12h}) {
        platform.SetWallTime(instant);
        EXPECT_EQ(Utils::Now(platform), LocalReading(instant));
    }
}

}  // namespace
}  // namespace zephyl
