#include <gtest/gtest.h>

#include "SigninFixture.h"

namespace zephyl {
namespace {

class RoadViewsTest : public testing_support::SigninFixture {};

// Every stored view of the sign-in road builds, binds what its screen needs and shows without a
// failing hook, on the layer it is opened on.
TEST_F(RoadViewsTest, EveryViewOfTheRoadOpensCleanly) {
    FirstStart();
    const std::pair<const char*, UILAYER> road[] = {
        {"Mainpanel", UILAYER::UI_DEFUALT},
        {"Bottompanel", UILAYER::UI_OPERATE},
        {"OneKeyLoginpanel", UILAYER::UI_TOP},
        {"PhoneLoginpanel", UILAYER::UI_TOP},
        {"ServiceAgreementpanel", UILAYER::NOTICE},
        {"RenewalAgreementpanel", UILAYER::NOTICE},
        {"TipsPanel", UILAYER::TIPS},
        {"CommonWindowpanel", UILAYER::TIPS},
    };
    for (const auto& [screen, layer] : road) {
        EXPECT_NE(UIManager::instance->ShowUI(screen, layer), nullptr) << screen;
        Step(2);
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_TRUE(Visible("Bottompanel/tab_home/on"));
    EXPECT_FALSE(Visible("Bottompanel/tab_mine/on"));
}

}  // namespace
}  // namespace zephyl
