/*
 * Turns questionnaire answers into JSON and reads them back. The update body and the stored record
 * share PersonalityArray but differ in form: the body carries the traits as an array, the record
 * as that array's JSON text. Reading accepts both forms and checks gender, birthday and traits
 * separately, so one unusable answer does not cost the others. The functions keep no state between
 * calls.
 */
#include "screens/profile/ProfileRules.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/json/Json.h"
#include "screens/profile/BirthdayWheelRules.h"

namespace zephyl {

using json::Json;

namespace {

// Expects 0 or more: 7 gives "07", 12 stays "12".
std::string TwoDigits(int value) {
    std::string digits = value <= 9 ? "0" : "";
    return digits.append(std::to_string(value));
}

}  // namespace

std::string BirthdayText(int year, int month, int day) {
    return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

int PartnerGender(int ownGender) { return ownGender == kGenderMale ? kGenderFemale : kGenderMale; }

void FollowTicks(std::vector<std::string>& chosen, const std::vector<TraitTick>& ticks) {
    for (const TraitTick& tick : ticks) {
        // Searched anew for each tick, because the step before may have changed the list. With
        // chosen {A, B} and ticks A off, C on, the result is {B, C}; labels newly ticked in one
        // call are appended in tick box order.
        const auto at = std::find(chosen.begin(), chosen.end(), tick.label);
        if (tick.on && at == chosen.end())
            chosen.push_back(tick.label);
        else if (!tick.on && at != chosen.end())
            chosen.erase(at);
    }
}

std::vector<std::string> AllTraitLabels(const std::vector<TraitTick>& ticks) {
    std::vector<std::string> labels;
    labels.reserve(ticks.size());
    for (const TraitTick& tick : ticks) labels.push_back(tick.label);
    return labels;
}

Json PersonalityArray(const std::vector<std::string>& traits) {
    Json array = Json::array();
    for (const std::string& trait : traits) array.push_back(trait);
    return array;
}

Json QuestionnaireBody(int gender, const std::string& birthday,
                       const std::vector<std::string>& traits) {
    Json myself = Json::object();
    myself["gender"] = gender;
    myself["birthday"] = birthday;
    myself["personality"] = PersonalityArray(traits);
    Json body = Json::object();
    body["myself"] = std::move(myself);
    body["honey"] = Json{{"gender", PartnerGender(gender)}};
    body["intimacy"] = "0";
    return body;
}

namespace {

std::optional<StoredAnswers::Date> DateOf(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    StoredAnswers::Date date;
    int* parts[] = {&date.year, &date.month, &date.day};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 3; ++i) {
        // The end is tested before the character is read, and the increment then steps past the
        // dash. The year has no dash before it.
        if (i > 0 && (at == end || *at++ != '-')) return std::nullopt;
        const auto [stop, error] = std::from_chars(at, end, *parts[i]);
        if (error != std::errc() || stop == at) return std::nullopt;
        at = stop;
    }
    // The month range is tested before DaysInMonth is called, so that it gets a month from 1 to
    // 12. Text left after the day, as in "1998-07-05T", is refused, while "1998-7-5" passes
    // without leading zeros.
    if (at != end || date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > DaysInMonth(date.year, date.month))
        return std::nullopt;
    return date;
}

std::vector<std::string> TraitsOf(const Json& value) {
    // Owns the parsed text for as long as `array` refers to it. A text that does not parse leaves
    // this empty, so `array` is the text itself and fails the array test.
    std::optional<Json> parsed;
    if (value.is_string()) parsed = json::Parse(value.get_ref<const std::string&>());
    const Json& array = parsed ? *parsed : value;
    std::vector<std::string> traits;
    if (!array.is_array()) return traits;
    for (const Json& trait : array) {
        // One element that is no text drops the whole list: ["a", 1] gives no traits, not {"a"}.
        if (!trait.is_string()) return {};
        traits.push_back(trait.get<std::string>());
    }
    return traits;
}

}  // namespace

StoredAnswers StoredAnswersOf(const std::optional<std::string>& userRecord) {
    StoredAnswers answers;
    const std::optional<Json> record = userRecord ? json::Parse(*userRecord) : std::nullopt;
    const Json* myself = record ? json::Member(*record, "myself") : nullptr;
    if (!myself || !myself->is_object()) return answers;
    // The 2 of an unanswered questionnaire leaves the gender unset, as does a number with a
    // fraction part.
    if (const Json* gender = json::Member(*myself, "gender");
        gender && gender->is_number_integer() &&
        (*gender == kGenderFemale || *gender == kGenderMale))
        answers.gender = gender->get<int>();
    if (const Json* birthday = json::Member(*myself, "birthday"))
        answers.birthday = DateOf(*birthday);
    if (const Json* personality = json::Member(*myself, "personality"))
        answers.traits = TraitsOf(*personality);
    return answers;
}

Json RecordWithProfile(const std::string& recordText, int gender, const std::string& birthday,
                       const std::vector<std::string>& traits) {
    std::optional<Json> parsed = json::Parse(recordText);
    Json record = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    // A missing `myself` is created here as null, so the object test below covers both a missing
    // and a wrongly typed one.
    Json& myself = record["myself"];
    if (!myself.is_object()) myself = Json::object();
    myself["gender"] = gender;
    myself["birthday"] = birthday;
    myself["personality"] = json::Serialize(PersonalityArray(traits));
    return record;
}

}  // namespace zephyl
