#pragma once

#include <string_view>

#include "screenmanager/ScreenNames.h"
#include "screens/signin/SignInConsentScreen.h"

namespace zephyl {

// The privacy policy: the first screen of a first start, and the target of the login screens'
// privacy link and of every sign-in tried without the agreement box ticked.
class Privacypanel final : public SignInConsentScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::Privacypanel;

    Privacypanel() : SignInConsentScreen(kTypeName) {}
};

}  // namespace zephyl
