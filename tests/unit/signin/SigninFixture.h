#pragma once

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "screenmanager/UIManager.h"

namespace zephyl::testing_support {

// The app's screens for the sign-in road. A test chooses how the app starts; the
// request bodies it sent can be read back (the test key pair plays both the server's and the
// app's keys).
class SigninFixture : public AppScreensFixture {
protected:
    using Names = std::vector<std::string>;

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

    // The JSON body of a request the app sent, decrypted.
    json::Json SentBody(std::size_t index) {
        const std::string plain =
            DESEncrypt::RSADecrypt(crypto::Base64Decode(http.Requests().at(index).request.body));
        return *json::Parse(plain);
    }
    // The paths of the requests sent, in order.
    Names SentPaths() {
        Names paths;
        for (const auto& sent : http.Requests())
            paths.push_back(sent.request.url.substr(std::string("https://api.test").size()));
        return paths;
    }
    std::size_t HostCalls(const std::string& method) { return host.CallsOf(method).size(); }
};

}  // namespace zephyl::testing_support
