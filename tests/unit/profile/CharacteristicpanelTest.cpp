/*
 * Drives the profile questionnaire with simulated taps and scrolls, from the sex page through the
 * birthday wheels to the traits, and checks what comes out of it. The fixture starts the app with
 * a signed-in user, pins the clock and opens the screen, so a test begins on the sex page. Results
 * are read in three places: the decrypted update requests, the values DataManager holds and what
 * the screen shows. Clock and stored record have to be in place before the screen opens, because
 * its starting answers come from them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "core/GameEventManager.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using json::Json;

constexpr const char* kUserUpdate = "https://api.test/account/api/v1/user/update";
// In the order of the tick boxes, so the index given to Tick picks the label at the same index: 0
// is 温柔 and 2 is 直率. Reordering this list breaks the test of the button that sends all of them.
const std::vector<std::string> kAllTraits = {"温柔", "幽默", "直率", "体贴", "浪漫", "理性",
                                             "慢热", "活泼", "安静", "独立", "粘人", "文艺"};

// What the app holds when it announces the new user record: the stored sex and the number of
// requests sent by then.
class RecordAnnouncement final : public engine::Lifetime {
public:
    explicit RecordAnnouncement(const testing_support::FakeHttpClient& http) : http_(http) {
        // Listens from construction on, so the object has to exist before the tap that finishes
        // the questionnaire.
        GameEventManager::instance->AddEventListener("EVENT_USERINFOUPDATE",
                                                     {this, &RecordAnnouncement::OnEvent});
    }
    void OnEvent(EventSender /*sender*/, const EventArgs* /*args*/) {
        // Both values are taken during the event: once the tap has returned the update is out, and
        // the order of storing, announcing and sending can no longer be told. A later event would
        // overwrite them.
        storedSex = DataManager::instance->GetData("DATAKET_USERGENDER").value_or("");
        requestsSent = http_.Requests().size();
    }

    // Stays empty if the event never came, so finding "1" here shows both that it fired and that
    // the sex was stored by then.
    std::string storedSex;
    std::size_t requestsSent = 0;

private:
    // A reference, so that the count is the live one at the time of the event; the client has to
    // outlive this object.
    const testing_support::FakeHttpClient& http_;
};

// A user signed in by device (the request is left unanswered) with the questionnaire open on
// UI_TOP over the stored views of the app.
class CharacteristicpanelTest : public testing_support::AppScreensFixture {
protected:
    CharacteristicpanelTest() {
        preferences.Set("Authorization", "Bearer t");
        // Gender 2 is neither female (0) nor male (1): the user has not answered yet. The account
        // id and the strategy are there to show later that storing the answers leaves them alone.
        preferences.Set("DATAKEY_USERINFO",
                        R"({"account_id":"10000007","myself":{"gender":2},"strategy":{}})");
        StartOnScreen();
        // Noon of 10 February 2024, a leap year's February wherever the machine is.
        Engine().Services().SetWallTime(
            std::chrono::sys_days{std::chrono::year{2024} / std::chrono::February / 10} +
            std::chrono::hours(12));
        Open();
    }
    void Open() {
        // The layer matters: on UI_TOP the questionnaire has no close button and starts from the
        // defaults, on UI_MIDLE it has one and starts from the stored record.
        UIManager::instance->ShowUI("Characteristicpanel", UILAYER::UI_TOP);
        Step(2);
    }
    // The boxes toggle, so a second call with the same index takes the trait off again.
    void Tick(int trait) {
        Tap("Characteristicpanel/traitToggleList[" + std::to_string(trait) + "]");
    }
    // Changes neither page, so the sex and the date they show become the answer. The step after
    // each tap lets the next page come up before its own button is tapped.
    void ToTraits() {
        Tap("Characteristicpanel/btn_set_next");
        Step();
        Tap("Characteristicpanel/btn_age_next");
        Step();
    }

    // The profile updates sent, decrypted (no AES key was handed out: they go with RSA).
    std::vector<Json> Updates() {
        std::vector<Json> bodies;
        for (const auto& sent : http.Requests())
            if (sent.request.url == kUserUpdate)
                bodies.push_back(
                    *json::Parse(DESEncrypt::RSADecrypt(crypto::Base64Decode(sent.request.body))));
        return bodies;
    }
    std::string Stored(const char* key) {
        // The marker keeps a missing key apart from one stored as an empty string.
        return DataManager::instance->GetData(key).value_or("<absent>");
    }
    engine::Element& Wheel(const std::string& name) {
        return *Find("Characteristicpanel/ageListView/" + name + "_list");
    }
    // Scrolls a wheel by whole items, as a finger that let go slowly would leave it.
    void Scroll(const std::string& name, int items) {
        engine::Element& content = *Wheel(name).FindChild("content");
        // Items are 100 units apart, and moving the content up brings later ones to the middle: 6
        // items from January are 600 units and end on July. The move starts from where the wheel
        // stands now, and a negative count goes back.
        content.SetAnchoredPosition({0, content.Rect().anchoredPosition.y + 100.0f * items});
        Step();
    }
    // Finds the item by its size: the one at the centre is drawn at scale 1, the others shrink
    // with their distance. Answers an empty text if no item sits exactly there.
    std::string CentredNumber(const std::string& name) {
        std::string centred;
        engine::Element& content = *Wheel(name).FindChild("content");
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            engine::Element& item = *content.Child(i);
            // The list reuses its items, so an inactive one may still carry an old number and
            // scale.
            if (!item.ActiveSelf()) continue;
            if (item.FindChild("content")->Rect().scale.x == 1)
                centred = item.FindDescendant("number")->GetComponent<ui::Text>()->GetText();
        }
        return centred;
    }
};

// The view starts on female, the answer that goes out without a choice; the chosen picture is the
// one without its mask.
TEST_F(CharacteristicpanelTest, OnlyTheSexPageShowsAndTheChosenPictureIsTheUnmaskedOne) {
    EXPECT_TRUE(Visible("Characteristicpanel/sex_page"));
    EXPECT_FALSE(Visible("Characteristicpanel/age_page"));
    EXPECT_FALSE(Visible("Characteristicpanel/trait_page"));
    // A picture's index is also the gender sent for it: 0 for female, 1 for male.
    EXPECT_FALSE(Visible("Characteristicpanel/sex_togglesMask[0]"));
    EXPECT_TRUE(Visible("Characteristicpanel/sex_togglesMask[1]"));

    Tap("Characteristicpanel/sex_toggles[1]");
    EXPECT_TRUE(Visible("Characteristicpanel/sex_togglesMask[0]"));
    EXPECT_FALSE(Visible("Characteristicpanel/sex_togglesMask[1]"));
    // Tapping the chosen one again changes nothing.
    Tap("Characteristicpanel/sex_toggles[1]");
    EXPECT_FALSE(Visible("Characteristicpanel/sex_togglesMask[1]"));
    Tap("Characteristicpanel/sex_toggles[0]");
    EXPECT_FALSE(Visible("Characteristicpanel/sex_togglesMask[0]"));
    EXPECT_TRUE(Visible("Characteristicpanel/sex_togglesMask[1]"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(CharacteristicpanelTest, FinishingStoresTheAnswersFirstThenSendsTheUpdate) {
    Tap("Characteristicpanel/sex_toggles[1]");
    Tap("Characteristicpanel/btn_set_next");
    Step();
    EXPECT_FALSE(Visible("Characteristicpanel/sex_page"));
    EXPECT_TRUE(Visible("Characteristicpanel/age_page"));
    Scroll("month", 6);  // July
    Scroll("day", 4);    // the 5th
    Tap("Characteristicpanel/btn_age_next");
    Step();
    EXPECT_TRUE(Visible("Characteristicpanel/trait_page"));
    Tick(0);
    Tick(1);
    Tick(2);
    Tick(1);  // unticked again
    // Counted right before finishing, since starting the app already sends requests and may call
    // the host; the checks below look at the difference.
    const std::size_t mirroredBefore = host.CallsOf("saveData").size();
    const std::size_t sentBefore = http.Requests().size();
    RecordAnnouncement announcement(http);
    Tap("Characteristicpanel/btn_trait_next");
    // The record is announced once stored, before the update goes out.
    EXPECT_EQ(announcement.storedSex, "1");
    EXPECT_EQ(announcement.requestsSent, sentBefore);

    const std::string birthday = "2024-07-05";
    const std::vector<Json> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    // Compared as text, so the order of the members counts too. Trait 1 was ticked and unticked,
    // which leaves 0 and 2; the partner gets the other gender, 0.
    EXPECT_EQ(json::Serialize(updates[0]), R"({"myself":{"gender":1,"birthday":")" + birthday +
                                               R"(","personality":["温柔","直率"]},)"
                                               R"("honey":{"gender":0},"intimacy":"0"})");
    EXPECT_EQ(Stored("DATAKEY_BIRTHDAY"), birthday);
    EXPECT_EQ(Stored("DATAKEY_PERSONALITY"), R"(["温柔","直率"])");
    EXPECT_EQ(Stored("DATAKET_USERGENDER"), "1");
    // Here the personality is a string holding the array's JSON text, while the request carries a
    // real array. The gender goes from 2 to 1, and account_id and strategy stay as they were.
    EXPECT_EQ(Stored("DATAKEY_USERINFO"),
              R"({"account_id":"10000007","myself":{"gender":1,"birthday":")" + birthday +
                  R"(","personality":"[\"温柔\",\"直率\"]"},"strategy":{}})");
    // Only the sex is mirrored to the host, for the keyboard.
    const auto mirrored = host.CallsOf("saveData");
    ASSERT_EQ(mirrored.size(), mirroredBefore + 1);
    EXPECT_EQ(mirrored.back().args.at(0), R"({"key":"DATAKET_USERGENDER","value":"1"})");
    // The questionnaire waits for the sign-in flow to close it.
    EXPECT_TRUE(Visible("Characteristicpanel/trait_page"));
}

// The year comes from the clock, but month and day start at 1 although the clock says 10 February.
TEST_F(CharacteristicpanelTest, WithoutChoicesTheAnswerIsFemaleNoTraitsAndThisYearsFirstDay) {
    ToTraits();
    Tap("Characteristicpanel/btn_trait_next");

    const std::vector<Json> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].at("myself"),
              Json::parse(R"({"gender":0,"birthday":"2024-01-01","personality":[]})"));
    EXPECT_EQ(updates[0].at("honey"), Json::parse(R"({"gender":1})"));
    EXPECT_EQ(Stored("DATAKEY_PERSONALITY"), "[]");
}

TEST_F(CharacteristicpanelTest, AllTraitsSendsEveryLabelInBoxOrderAndTicksNothing) {
    ToTraits();
    // Ticked first so that the loop at the end can tell that the button neither sets the other
    // boxes nor clears this one.
    Tick(5);
    // This button sends the update by itself; btn_trait_next is not needed after it.
    Tap("Characteristicpanel/btn_all_trait");

    const std::vector<Json> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].at("myself").at("personality"), Json(kAllTraits));
    for (int i = 0; i < static_cast<int>(kAllTraits.size()); ++i)
        EXPECT_EQ(Find("Characteristicpanel/traitToggleList[" + std::to_string(i) + "]")
                      ->GetComponent<ui::Toggle>()
                      ->IsOn(),
                  i == 5);
}

TEST_F(CharacteristicpanelTest, WheelsNumberTheirItemsAndFadeThemAwayFromTheCentre) {
    Tap("Characteristicpanel/btn_set_next");
    Step();
    EXPECT_EQ(CentredNumber("year"), "2024");
    EXPECT_EQ(CentredNumber("month"), "1");
    EXPECT_EQ(CentredNumber("day"), "1");
    // February of a leap year: 29 days, three times over.
    EXPECT_EQ(Wheel("day").GetComponent<ui::RecyclingListView>()->ItemCount(), 87);
    // The 12 months, three times over like the days.
    EXPECT_EQ(Wheel("month").GetComponent<ui::RecyclingListView>()->ItemCount(), 36);
    EXPECT_EQ(Wheel("year").GetComponent<ui::RecyclingListView>()->ItemCount(), 150);
    // Years run backwards down the wheel, so two items on from 2024 is 2022. Day 1 plus 28 items
    // is 29, the last day of this February.
    Scroll("year", 2);
    Scroll("day", 28);
    // The wheel stops at its start: the three items above January never reach the middle.
    Scroll("month", -2);
    EXPECT_EQ(CentredNumber("year"), "2022");
    EXPECT_EQ(CentredNumber("day"), "29");
    EXPECT_EQ(CentredNumber("month"), "1");
    // Brings day 1 back to the centre, which puts day 2 one item away for the check below.
    Scroll("day", -28);

    // One item away from the centre: 100 units, drawn at 6/7 of its size and opacity.
    engine::Element& content = *Wheel("day").FindChild("content");
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        engine::Element& item = *content.Child(i);
        if (!item.ActiveSelf()) continue;
        const std::string number =
            item.FindDescendant("number")->GetComponent<ui::Text>()->GetText();
        if (number != "2") continue;
        EXPECT_FLOAT_EQ(item.FindChild("content")->Rect().scale.x, 1 - 100.0f / 700);
        // 255 * 6/7 is 218.57, which rounds to an alpha of 219.
        EXPECT_EQ(item.FindDescendant("number")->GetComponent<ui::Text>()->GetColor().a,
                  std::lround(255 * (1 - 100.0f / 700)));
    }
}

TEST_F(CharacteristicpanelTest, FromTheProfileCardsItStartsFromTheStoredAnswersAndCanBeLeft) {
    EXPECT_FALSE(Visible("Characteristicpanel/btn_close"));  // opened by the profile check
    // The fixture has already opened the screen on UI_TOP. It is hidden first and the record
    // replaced while it is closed, so that the next opening reads the new one.
    UIManager::instance->HideUI("Characteristicpanel", false);
    Step();
    // The personality is text inside a string, the form in which finishing stores it. Its two
    // labels stand in the reverse order of their boxes, so the update can show that the stored
    // order survives.
    DataManager::instance->SaveData(
        "DATAKEY_USERINFO",
        R"({"myself":{"gender":1,"birthday":"1990-07-05","personality":"[\"直率\",\"温柔\"]"}})",
        true, false);
    const auto openFromTheCards = [this] {
        UIManager::instance->ShowUI("Characteristicpanel", UILAYER::UI_MIDLE);
        Step(2);
    };

    openFromTheCards();
    EXPECT_TRUE(Visible("Characteristicpanel/btn_close"));
    EXPECT_FALSE(Visible("Characteristicpanel/sex_togglesMask[1]"));
    Tap("Characteristicpanel/btn_close");
    Step();
    EXPECT_EQ(UIManager::instance->GetScreen("Characteristicpanel"), nullptr);
    // Leaving by the close button sends nothing, even with stored answers loaded.
    EXPECT_TRUE(Updates().empty());

    openFromTheCards();
    Tap("Characteristicpanel/btn_set_next");
    Step(2);
    EXPECT_EQ(CentredNumber("year"), "1990");
    EXPECT_EQ(CentredNumber("month"), "7");
    EXPECT_EQ(CentredNumber("day"), "5");
    Tap("Characteristicpanel/btn_age_next");
    Step();
    // No box was tapped on the way here: the traits sent come from the record alone.
    Tap("Characteristicpanel/btn_trait_next");
    const std::vector<Json> updates = Updates();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].at("myself"),
              Json::parse(R"({"gender":1,"birthday":"1990-07-05","personality":["直率","温柔"]})"));
}

// The first send leaves gender 1 and a trait in the stored record, yet opening on UI_TOP again
// does not take them up: the second update carries gender 0 and no traits.
TEST_F(CharacteristicpanelTest, OpeningAgainAfterASendStartsFromTheDefaults) {
    Tap("Characteristicpanel/sex_toggles[1]");
    ToTraits();
    Tick(3);
    Tap("Characteristicpanel/btn_trait_next");
    UIManager::instance->HideUI("Characteristicpanel", false);
    Step();

    Open();
    EXPECT_TRUE(Visible("Characteristicpanel/sex_page"));
    EXPECT_TRUE(Visible("Characteristicpanel/sex_togglesMask[1]"));
    ToTraits();
    Tap("Characteristicpanel/btn_trait_next");
    const std::vector<Json> updates = Updates();
    // Updates() covers the whole test, so the first send is still at index 0 and the second is at
    // index 1.
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].at("myself").at("gender"), 0);
    EXPECT_EQ(updates[1].at("myself").at("personality"), Json::array());
}

}  // namespace
}  // namespace zephyl
