#pragma once

#include <string>
#include <string_view>

#include "screens/common/ConsentScreen.h"

namespace zephyl {

// The terms a user accepts before signing in (the privacy policy, the service agreement).
//
// Agreeing before the first device sign-in of the run asks the host to start its services; the
// host answers with the device identifier and the sign-in flow signs in and closes the screen.
// Until then every tap asks again. Once signed in, agreeing only closes the screen (the user came
// from a login screen's link to read it). Declining quits the app, wherever the screen was opened
// from.
class SignInConsentScreen : public ConsentScreen {
protected:
    explicit SignInConsentScreen(std::string_view screenName) : screenName_(screenName) {}

    void OnAgree() override;
    void OnDecline() override;

private:
    std::string screenName_;
};

}  // namespace zephyl
