/*
 * Checks how the stored user record yields a gender and how the gender chooses the views to show.
 * A missing record or field gives none, while a record that cannot be read throws, so callers must
 * be ready for both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "screens/common/UserGender.h"

namespace zephyl {
namespace {

TEST(UserGenderTest, TheGenderIsReadFromTheStoredRecord) {
    struct Case {
        std::optional<std::string> record;
        std::optional<std::int32_t> gender;
    };
    // A gender of 2 is passed on as it stands; that it has no views is decided later, by
    // GenderViewsOf.
    const Case cases[] = {
        {std::nullopt, std::nullopt},       {R"({"phone_number":"13800000000"})", std::nullopt},
        {R"({"myself":{}})", std::nullopt}, {R"({"myself":{"gender":2}})", 2},
        {R"({"myself":{"gender":1}})", 1},  {R"({"myself":{"gender":0}})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenderOf(c.record), c.gender) << c.record.value_or("no record");
    EXPECT_THROW(GenderOf(std::string("not json")), std::runtime_error);
    // The text "1" is not converted to a number.
    EXPECT_THROW(GenderOf(std::string(R"({"myself":{"gender":"1"}})")), std::runtime_error);
}

TEST(UserGenderTest, EachSexHasItsViewsAndAnyOtherValueNone) {
    EXPECT_TRUE(GenderViewsOf(1).boy);
    EXPECT_FALSE(GenderViewsOf(1).girl);
    EXPECT_TRUE(GenderViewsOf(0).girl);
    EXPECT_FALSE(GenderViewsOf(0).boy);
    // An unknown number and a missing gender are treated alike: neither view shows.
    for (std::optional<std::int32_t> other :
         {std::optional<std::int32_t>(2), std::optional<std::int32_t>()}) {
        EXPECT_FALSE(GenderViewsOf(other).boy || GenderViewsOf(other).girl);
    }
}

}  // namespace
}  // namespace zephyl
