#pragma once

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/engine/Element.h"
#include "screenmanager/UIManager.h"

namespace zephyl::testing_support {

// The app's screens for the sign-in road. A test chooses how the app starts; the
// request bodies it sent can be read back (the test key pair plays both the server's and the
// app's keys).
class SigninFixture : public AppScreensFixture {
protected:
    using Names = std::vector<std::string>;

    // The keyboard is set up already, so the home page opens nothing over the login screens.
    SigninFixture() {
        host.answers["isKeyboardEnabled"] = "1";
        host.answers["isKeyboardSelected"] = "1";
    }

    // A first start: the privacy screen is open and nothing was sent.
    void FirstStart() { StartOnScreen(); }
    // A start with a stored credential, signed in by device: the device sign-in was sent (and
    // is left unanswered), no screen is open.
    void SignedInStart() {
        preferences.Set("Authorization", "Bearer t");
        StartOnScreen();
    }
    void Open(const std::string& screen, UILAYER layer) {
        UIManager::instance->ShowUI(screen, layer);
        Step();
    }

    std::size_t HostCalls(const std::string& method) { return host.CallsOf(method).size(); }
};

}  // namespace zephyl::testing_support
