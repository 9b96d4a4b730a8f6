/*
 * Drives the personal centre and the small screens around it through the running app: a record is
 * saved in the data store, a screen is shown, buttons are tapped by path, and texts, toasts and
 * open screens are read back. The fixture's constructor starts the app signed in, and
 * OpenWithRecord then brings up the page. Shows, hides and taps are followed by a Step before
 * their outcome is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/engine/Element.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using Names = std::vector<std::string>;

// Signed in (a stored credential, the device sign-in left unanswered), so that no screen is open
// until a test opens the personal centre.
class PersonalScreensTest : public testing_support::AppScreensFixture {
protected:
    PersonalScreensTest() {
        // Stored before StartOnScreen, so the start already finds the credential.
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
    }

    void OpenWithRecord(const std::string& record) {
        // The record goes into the store first, so it is there when the page opens.
        DataManager::instance->SaveData("DATAKEY_USERINFO", record, true, false);
        UIManager::instance->ShowUI("Personalpanel", UILAYER::UI_DEFUALT);
        Step();
    }
    bool Exists(const std::string& screen) {
        return UIManager::instance->GetScreen(screen) != nullptr;
    }
    // The texts of the toasts rising now (the host's first child is the template).
    Names Toasts() {
        Names texts;
        // Without the tips screen the host is null, the loop ends at once and the list is empty. A
        // toast marked for destruction can still be a child, so it is skipped.
        engine::Element* host = UIManager::instance->GetScreen("TipsPanel");
        for (std::size_t i = 1; host && i < host->ChildCount(); ++i)
            if (!host->Child(i)->DestroyPending())
                texts.push_back(
                    host->Child(i)->FindChild("text")->GetComponent<ui::Text>()->GetText());
        return texts;
    }
};

TEST_F(PersonalScreensTest, ThePageShowsTheNameAndIdOfTheStoredRecord) {
    OpenWithRecord(R"({"account_id":"100007","phone_number":"13800138000","nickname":"小满"})");
    EXPECT_EQ(TextAt("Personalpanel/user_name"), "小满");
    EXPECT_EQ(TextAt("Personalpanel/user_id"), "UID ：100007");
    EXPECT_EQ(TextAt("Personalpanel/appname_text"), "Zephyl键盘");
}

TEST_F(PersonalScreensTest, WithoutARecordThePageStillOpensWithAnEmptyName) {
    for (const std::string record : {"", "not json"}) {
        SCOPED_TRACE(record);
        OpenWithRecord(record);
        EXPECT_EQ(TextAt("Personalpanel/user_name"), "");
        EXPECT_EQ(TextAt("Personalpanel/user_id"), "UID ：");
        // Hidden so that the next round opens the page anew with its own record.
        UIManager::instance->HideUI("Personalpanel", false);
        Step();
    }
}

TEST_F(PersonalScreensTest, EachButtonOpensItsScreenAndEachSmallScreenClosesItself) {
    OpenWithRecord(R"({"account_id":"100007"})");
    const struct {
        const char* button;
        const char* screen;
    } buttons[] = {
        {"btn_version", "Versionpanel"},
        {"btn_setting", "Messagepanel"},
        {"btn_service", "Custumpanel"},
        {"btn_report", "Reportpanel"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        Tap(std::string("Personalpanel/") + b.button);
        Step();
        // Compares the layer's whole list, so a second screen left open there fails too.
        EXPECT_EQ(ScreensIn("UI_TOP"), Names({b.screen}));
        Tap(std::string(b.screen) + "/btn_close");
        Step();
        EXPECT_FALSE(Exists(b.screen));
        EXPECT_TRUE(Exists("Personalpanel"));
    }
    // These four lead to one screen, in the middle layer. It is hidden through the manager, not by
    // a button of its own.
    for (const char* button : {"btn_vip", "btn_vip1", "btn_vip2", "btn_vip3"}) {
        SCOPED_TRACE(button);
        Tap(std::string("Personalpanel/") + button);
        Step();
        EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({"Vippanel"}));
        UIManager::instance->HideUI("Vippanel", false);
        Step();
    }
}

TEST_F(PersonalScreensTest, TheVersionScreenShowsTheBuildsVersion) {
    UIManager::instance->ShowUI("Versionpanel", UILAYER::UI_TOP);
    Step();
    EXPECT_EQ(TextAt("Versionpanel/title_text"), "Zephyl键盘");
    // The two literals are joined at compile time, so the macro must expand to a string literal.
    EXPECT_EQ(TextAt("Versionpanel/version_text"), "当前版本" ZEPHYL_PROJECT_VERSION);
}

TEST_F(PersonalScreensTest, AReportNeedsAReasonAndIsThenOnlyAcknowledged) {
    OpenWithRecord(R"({"account_id":"100007"})");
    Tap("Personalpanel/btn_report");
    Step();
    // Opened to take a reason: typing may start at once.
    EXPECT_TRUE(Find("Reportpanel/input")->GetComponent<ui::InputField>()->IsFocused());
    Tap("Reportpanel/btn_confirm");
    Step();
    EXPECT_EQ(Toasts(), Names({"请先输入举报理由"}));
    EXPECT_TRUE(Exists("Reportpanel"));

    // Blanks are a reason.
    Type("Reportpanel/input", " ");
    // Counted before the confirming tap, so the comparison at the end shows that the tap sends no
    // request.
    const std::size_t sent = SentPaths().size();
    Tap("Reportpanel/btn_confirm");
    Step();
    EXPECT_FALSE(Exists("Reportpanel"));
    // The first toast is still rising, so both are listed, in child order.
    EXPECT_EQ(Toasts(), Names({"请先输入举报理由", "已举报成功，我们会尽快处理"}));
    EXPECT_EQ(SentPaths().size(), sent);
}

}  // namespace
}  // namespace zephyl
