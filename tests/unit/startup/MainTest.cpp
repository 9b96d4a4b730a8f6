#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpineFixture.h"
#include "platform/engine/Element.h"
#include "startup/Main.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

using testing_support::SpineFixture;
using Names = std::vector<std::string>;

class MainTest : public SpineFixture {
protected:
    Main& EntryComponent() {
        return *Engine().Scene().FindPath("Startup/Main")->GetComponent<Main>();
    }
};

TEST_F(MainTest, TheFirstStartOpensThePrivacyScreenOnNoticeAndSendsNothing) {
    StartApp();
    Step();
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MainTest, AStoredEmptyCredentialCountsAsPresent) {
    preferences.Set("Authorization", "");
    StartApp();
    Step();
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Last().url, "https://api.test/account/api/v1/acc/login/device");
    EXPECT_TRUE(testing_support::HasHeader(http.Last(), "Authorization"));
    EXPECT_EQ(ScreensIn("NOTICE"), Names({}));
}

TEST_F(MainTest, NothingHappensBeforeTheFirstShow) {
    StartApp();
    EXPECT_EQ(ScreensIn("NOTICE"), Names({}));
    Step();
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
}

TEST_F(MainTest, TheChatAddressIsInMemoryPreferencesAndTheHostAfterStart) {
    StartApp();
    const std::string address = "https://api.test/aimodel/api/v1/capacity/create_chat_completion";
    preferences.Set("DATAKEY_CreateChatUrl", "changed underneath");  // memory must still hold it
    EXPECT_EQ(DataManager::instance->GetData("DATAKEY_CreateChatUrl"), address);
    ASSERT_EQ(host.CallsOf("saveData").size(), 1u);
    EXPECT_EQ(host.CallsOf("saveData")[0].args[0],
              R"({"key":"DATAKEY_CreateChatUrl","value":")" + address + R"("})");

    Restart();
    EXPECT_EQ(preferences.Get("DATAKEY_CreateChatUrl"), address);
}

TEST_F(MainTest, TheManagersLiveUnderTheirOwnRootInTheFixedOrder) {
    StartApp();
    const engine::Element* managers = Engine().Scene().FindChild("managers");
    ASSERT_NE(managers, nullptr);
    Names children;
    for (std::size_t i = 0; i < managers->ChildCount(); ++i)
        children.push_back(managers->Child(i)->Name());
    EXPECT_EQ(children, Names({"LogManager", "httpManager", "dataManager", "eventManager",
                               "NativeBridgeManager"}));
    // Replacing the start-up view leaves them in place.
    Engine().Scene().FindChild("Startup")->Destroy();
    Step();
    EXPECT_NE(Engine().Scene().FindChild("managers"), nullptr);
    EXPECT_TRUE(DataManager::instance);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MainTest, PausingClearsTheShopFlagAndResumingLeavesIt) {
    StartApp();
    Step();
    Main& main = EntryComponent();
    main.has_showVip = true;
    Engine().SetApplicationPaused(true);
    EXPECT_FALSE(main.has_showVip);
    main.has_showVip = true;
    Engine().SetApplicationPaused(false);
    EXPECT_TRUE(main.has_showVip);
}

}  // namespace
}  // namespace zephyl
