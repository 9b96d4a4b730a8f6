#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SigninFixture.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

// Keeps the answers announced as EVENT_AGREEMENT_OP.
struct AgreementAnswers final : engine::Lifetime {
    void Subscribe() {
        GameEventManager::instance->AddEventListener(EventId::EVENT_AGREEMENT_OP,
                                                     {this, &AgreementAnswers::OnAnswer});
    }
    void OnAnswer(EventSender, const EventArgs* args) {
        const auto& answer = dynamic_cast<const EVENT_AGREEMENT_OP_Args&>(*args);
        // The answer is stored before it is announced.
        stored.push_back(DataManager::instance->GetData("DATAKEY_AGREEMENT").value_or("none"));
        agreed.push_back(answer.is_agree);
    }
    std::vector<std::string> stored;
    std::vector<bool> agreed;
};

class ConsentScreensTest : public testing_support::SigninFixture {};

TEST_F(ConsentScreensTest, EveryLegalScreenIsTitledWithTheAppsName) {
    SignedInStart();
    for (const char* screen : {"Privacypanel", "ServiceAgreementpanel", "RenewalAgreementpanel"}) {
        Open(screen, UILAYER::NOTICE);
        EXPECT_EQ(TextAt(std::string(screen) + "/title_text"), "Zephyl键盘") << screen;
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConsentScreensTest, AgreeingBeforeSignInAsksTheHostEveryTimeAndStaysOpen) {
    FirstStart();
    Tap("Privacypanel/btn_agree");
    Tap("Privacypanel/btn_agree");
    EXPECT_EQ(HostCalls("agreePrivateInfo"), 2u);
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(ConsentScreensTest, AgreeingOnceSignedInOnlyClosesThatScreen) {
    SignedInStart();
    DataManager::instance->has_login = true;
    for (const char* screen : {"Privacypanel", "ServiceAgreementpanel"}) {
        Open("Privacypanel", UILAYER::NOTICE);
        Open("ServiceAgreementpanel", UILAYER::NOTICE);
        Open(screen, UILAYER::NOTICE);  // to the front
        Tap(std::string(screen) + "/btn_agree");
        Names others = {"Privacypanel", "ServiceAgreementpanel"};
        std::erase(others, screen);
        EXPECT_EQ(ScreensIn("NOTICE"), others) << screen;
        UIManager::instance->HideLayer(UILAYER::NOTICE);
        Step();
    }
    EXPECT_EQ(HostCalls("agreePrivateInfo"), 0u);
    EXPECT_EQ(SentPaths(), Names({"/account/api/v1/acc/login/device"}));
}

TEST_F(ConsentScreensTest, InTheEditorAgreeingSignsInByDeviceAtOnce) {
    Engine().Services().SetPlatform(engine::RuntimePlatform::WindowsEditor);
    FirstStart();
    Tap("Privacypanel/btn_agree");
    EXPECT_EQ(SentPaths(), Names({"/account/api/v1/acc/login/device"}));
    EXPECT_EQ(HostCalls("agreePrivateInfo"), 0u);
    EXPECT_EQ(ScreensIn("NOTICE"), Names({"Privacypanel"}));
}

class DeclineTest : public testing_support::SigninFixture,
                    public ::testing::WithParamInterface<const char*> {};

TEST_P(DeclineTest, DecliningASignInTextQuitsTheAppEvenFromALoginScreen) {
    SignedInStart();
    DataManager::instance->has_login = true;
    Open("OneKeyLoginpanel", UILAYER::UI_TOP);
    Open(GetParam(), UILAYER::NOTICE);
    Tap(std::string(GetParam()) + "/btn_esc");
    EXPECT_TRUE(Engine().Services().QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(SignInTexts, DeclineTest,
                         ::testing::Values("Privacypanel", "ServiceAgreementpanel"));

TEST_F(ConsentScreensTest, TheRenewalAnswerIsStoredAnnouncedAndTheScreenCloses) {
    SignedInStart();
    AgreementAnswers answers;
    answers.Subscribe();
    for (const char* button : {"btn_agree", "btn_esc"}) {
        Open("RenewalAgreementpanel", UILAYER::NOTICE);
        Tap(std::string("RenewalAgreementpanel/") + button);
        EXPECT_EQ(ScreensIn("NOTICE"), Names({})) << button;
    }
    EXPECT_EQ(answers.stored, Names({"1", "0"}));
    EXPECT_EQ(answers.agreed, std::vector<bool>({true, false}));
    EXPECT_EQ(preferences.Get("DATAKEY_AGREEMENT"), "0");
    EXPECT_EQ(host.CallsOf("saveData").size(), 1u);  // the chat address only
    EXPECT_FALSE(Engine().Services().QuitRequested());
}

}  // namespace
}  // namespace zephyl
