#pragma once

#include <string_view>

#include "screenmanager/ScreenNames.h"
#include "screens/signin/SignInConsentScreen.h"

namespace zephyl {

// The user service agreement, opened from the login screens' service link.
class ServiceAgreementpanel final : public SignInConsentScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::ServiceAgreementpanel;

    ServiceAgreementpanel() : SignInConsentScreen(kTypeName) {}
};

}  // namespace zephyl
