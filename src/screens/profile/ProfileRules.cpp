/*
 * Pure functions that turn the questionnaire's answers into text and JSON, without touching the
 * screen or the store. The same three answers feed two results, the update body for the server and
 * the stored user record, which differ in how they hold the personality.
 */
#include "screens/profile/ProfileRules.h"

#include <algorithm>
#include <optional>

#include "platform/json/Json.h"

namespace zephyl {

using json::Json;

namespace {

// 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

}  // namespace

std::string BirthdayText(int year, int month, int day) {
    return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

int PartnerGender(int ownGender) { return ownGender == kGenderMale ? kGenderFemale : kGenderMale; }

void FollowTicks(std::vector<std::string>& chosen, const std::vector<TraitTick>& ticks) {
    for (const TraitTick& tick : ticks) {
        // Searched afresh for each tick, since adding or erasing invalidates iterators. With
        // chosen {A, C} and ticks A off, B on, C on, the result is {C, B}.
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

Json RecordWithProfile(const std::string& recordText, int gender, const std::string& birthday,
                       const std::vector<std::string>& traits) {
    std::optional<Json> parsed = json::Parse(recordText);
    Json record = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    // A reference, so the answers below land in the record itself and its other keys survive.
    Json& myself = record["myself"];
    if (!myself.is_object()) myself = Json::object();
    myself["gender"] = gender;
    myself["birthday"] = birthday;
    // Stored as a string holding the array's text, whereas QuestionnaireBody sends a real array.
    myself["personality"] = json::Serialize(PersonalityArray(traits));
    return record;
}

}  // namespace zephyl
