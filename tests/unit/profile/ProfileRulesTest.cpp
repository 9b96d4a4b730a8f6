/*
 * Checks the plain functions behind the profile questionnaire without starting the app: labels,
 * dates and stored text go in, values or JSON come out. An answer is followed in both directions,
 * from ticks and dates to the update body and the stored record, and from a stored record back to
 * answers. The two directions have to agree, above all on the personality, which is stored as JSON
 * text inside a string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "screens/profile/ProfileRules.h"

namespace zephyl {
namespace {

using json::Json;
using Labels = std::vector<std::string>;

// The function only formats: 2028-02-31 comes out although no such day exists. The calendar is
// checked when a record is read.
TEST(ProfileRulesTest, BirthdayTextPadsMonthAndDayToTwoDigits) {
    const struct {
        int year, month, day;
        const char* text;
    } cases[] = {
        {1998, 7, 5, "1998-07-05"},  {1998, 11, 23, "1998-11-23"}, {2001, 9, 10, "2001-09-10"},
        {1880, 10, 9, "1880-10-09"}, {2028, 2, 31, "2028-02-31"},
    };
    for (const auto& c : cases) EXPECT_EQ(BirthdayText(c.year, c.month, c.day), c.text);
}

TEST(ProfileRulesTest, ThePartnerIsOfTheOppositeSex) {
    EXPECT_EQ(PartnerGender(kGenderMale), kGenderFemale);
    EXPECT_EQ(PartnerGender(kGenderFemale), kGenderMale);
    // A gender not answered yet counts like female here and gives a male partner.
    EXPECT_EQ(PartnerGender(2), kGenderMale);
}

// The screen hands every tick box over after each change; `ticks` is the state after one.
TEST(ProfileRulesTest, ChosenTraitsKeepTheOrderOfTicking) {
    Labels chosen;
    // The list lives on from call to call, so each expectation depends on the ones before it; a
    // copy is returned for comparing.
    auto after = [&](bool a, bool b, bool c) {
        FollowTicks(chosen, {{"A", a}, {"B", b}, {"C", c}});
        return chosen;
    };
    EXPECT_EQ(after(false, false, true), (Labels{"C"}));
    EXPECT_EQ(after(true, false, true), (Labels{"C", "A"}));
    EXPECT_EQ(after(true, true, true), (Labels{"C", "A", "B"}));
    // Unticking C takes it from the front. Ticked again in the next call it joins at the end, as
    // its old place is not remembered.
    EXPECT_EQ(after(true, true, false), (Labels{"A", "B"}));
    EXPECT_EQ(after(true, true, true), (Labels{"A", "B", "C"}));
    EXPECT_EQ(after(true, false, true), (Labels{"A", "C"}));
    EXPECT_EQ(after(false, false, false), Labels{});
}

TEST(ProfileRulesTest, AllTraitsAreEveryLabelInTheOrderOfTheBoxes) {
    // Only the middle box is ticked, and the result still holds all three labels.
    EXPECT_EQ(AllTraitLabels({{"温柔", false}, {"幽默", true}, {"直率", false}}),
              (Labels{"温柔", "幽默", "直率"}));
    EXPECT_EQ(AllTraitLabels({}), Labels{});
}

TEST(ProfileRulesTest, TheUpdateBodyHoldsMyselfHoneyAndIntimacyInOrder) {
    // Compared as text, so member order counts, and so does intimacy being the string "0" and not
    // a number.
    EXPECT_EQ(json::Serialize(QuestionnaireBody(kGenderMale, "1998-07-05", {"幽默", "温柔"})),
              R"({"myself":{"gender":1,"birthday":"1998-07-05","personality":["幽默","温柔"]},)"
              R"("honey":{"gender":0},"intimacy":"0"})");
    EXPECT_EQ(json::Serialize(QuestionnaireBody(kGenderFemale, "2025-01-01", {})),
              R"({"myself":{"gender":0,"birthday":"2025-01-01","personality":[]},)"
              R"("honey":{"gender":1},"intimacy":"0"})");
}

TEST(ProfileRulesTest, TheRecordKeepsItsMembersAndGetsThePersonalityAsText) {
    // The gender is replaced where it stands, and the new birthday and personality go to the end
    // of myself, after the nickname.
    const std::string stored =
        R"({"account_id":"10000001","myself":{"gender":2,"nickname":"x"},"phone_number":"1"})";
    EXPECT_EQ(json::Serialize(RecordWithProfile(stored, kGenderMale, "1998-07-05", {"A", "C"})),
              R"({"account_id":"10000001","myself":{"gender":1,"nickname":"x",)"
              R"("birthday":"1998-07-05","personality":"[\"A\",\"C\"]"},"phone_number":"1"})");
}

TEST(ProfileRulesTest, TheStoredAnswersAreWhatTheRecordHoldsAndNothingUnreadable) {
    struct Case {
        const char* record;
        // Empty if the gender is missing, is not a number or is neither 0 nor 1.
        std::optional<int> gender;
        const char* birthday;  // "" for none
        Labels traits;
    };
    // The personality is read both as a string holding an array and as an array. 2000 was a leap
    // year, so its 29 February is kept, while 1999-02-29 and month 13 give no birthday, and
    // neither does a negative year at the limit of a 32-bit int. "[1]" is valid JSON but holds no
    // label.
    const Case cases[] = {
        {R"({"myself":{"gender":1,"birthday":"1990-07-05","personality":"[\"直率\",\"温柔\"]"}})",
         1,
         "1990-07-05",
         {"直率", "温柔"}},
        {R"({"myself":{"gender":0,"birthday":"2000-02-29","personality":["文艺"]}})",
         0,
         "2000-02-29",
         {"文艺"}},
        // Not answered yet, or answers the questionnaire cannot show.
        {R"({"myself":{"gender":2,"birthday":"1999-02-29","personality":"[1]"}})", {}, "", {}},
        {R"({"myself":{"gender":"1","birthday":"1990-7-5x","personality":"not json"}})",
         {},
         "",
         {}},
        {R"({"myself":{"birthday":"1990-13-01"}})", {}, "", {}},
        {R"({"myself":{"birthday":"-2147483648-01-01"}})", {}, "", {}},
        {R"({"myself":"none"})", {}, "", {}},
        {"not json", {}, "", {}},
    };
    for (const Case& c : cases) {
        const StoredAnswers answers = StoredAnswersOf(std::string(c.record));
        EXPECT_EQ(answers.gender, c.gender) << c.record;
        // Turned back into text so that one string covers year, month and day, with "" standing
        // for no birthday.
        EXPECT_EQ(answers.birthday ? BirthdayText(answers.birthday->year, answers.birthday->month,
                                                  answers.birthday->day)
                                   : "",
                  c.birthday)
            << c.record;
        EXPECT_EQ(answers.traits, c.traits) << c.record;
    }
    EXPECT_FALSE(StoredAnswersOf(std::nullopt).gender);
}

TEST(ProfileRulesTest, ARecordThatIsMissingOrBrokenStartsEmpty) {
    const char* expected = R"({"myself":{"gender":0,"birthday":"2025-01-01","personality":"[]"}})";
    // Text that is not a JSON object gives way to a new record; in the last case myself is a
    // string and is replaced by an object.
    for (const char* stored : {"", "null", "[1]", "{not json", R"({"myself":"yes"})"})
        EXPECT_EQ(json::Serialize(RecordWithProfile(stored, kGenderFemale, "2025-01-01", {})),
                  expected)
            << stored;
}

}  // namespace
}  // namespace zephyl
