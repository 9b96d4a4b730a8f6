#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace zephyl {

// The rules of the profile questionnaire, apart from the screen: the birthday text, the partner's
// sex, the order of the chosen traits, and the update body and user record built from the answers.

// Gender values of the whole app; 2 means the questionnaire has not been answered yet.
inline constexpr int kGenderFemale = 0;
inline constexpr int kGenderMale = 1;

// "1998-07-05": the year as it is, month and day with a leading zero below 10.
std::string BirthdayText(int year, int month, int day);

// The partner is of the opposite sex: female for a man, male for everyone else (also for a
// gender the questionnaire never offers).
int PartnerGender(int ownGender);

// A trait tick box as the screen sees it.
struct TraitTick {
    std::string label;
    bool on = false;
};

// Brings `chosen` in line with the tick boxes: a ticked label that is missing is appended, an
// unticked one is taken out, and the others keep their places, so the list keeps the order in
// which the traits were ticked.
void FollowTicks(std::vector<std::string>& chosen, const std::vector<TraitTick>& ticks);

// Every label in the order of the tick boxes, ticked or not.
std::vector<std::string> AllTraitLabels(const std::vector<TraitTick>& ticks);

// The labels as a JSON array (empty when there are none).
json::Json PersonalityArray(const std::vector<std::string>& traits);

// The body of the profile update: `myself` (gender, birthday, personality), `honey` (the
// partner's gender) and `intimacy` "0", in that order.
json::Json QuestionnaireBody(int gender, const std::string& birthday,
                             const std::vector<std::string>& traits);

// The stored user record `recordText` with the answers written into its `myself` (the
// personality as the JSON text of the array). A text that is no JSON object starts from an empty
// record, and a `myself` that is no object is replaced; everything else is kept.
json::Json RecordWithProfile(const std::string& recordText, int gender, const std::string& birthday,
                             const std::vector<std::string>& traits);

// The answers a user gave before, as the stored user record's `myself` holds them, so that a
// questionnaire opened again starts from them. What is missing or unreadable is left out (a sex
// other than female or male, a birthday that is no "YYYY-MM-DD" date, a personality that is no
// array of texts, as an array or as its JSON text); nothing here throws.
struct StoredAnswers {
    std::optional<int> gender;
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    std::optional<Date> birthday;
    std::vector<std::string> traits;
};
StoredAnswers StoredAnswersOf(const std::optional<std::string>& userRecord);

}  // namespace zephyl
