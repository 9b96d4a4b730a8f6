#pragma once

#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/json/Json.h"
#include "screenmanager/UIManager.h"
#include "store/DataManager.h"

namespace zephyl::testing_support {

// Signed in by device (the sign-in is left unanswered, so no AES key is held and every body
// goes out RSA, which the test key pair opens again), with the keyboard ready unless a test
// says otherwise; a test stores what it needs and opens the home page.
class HomeFixture : public AppScreensFixture {
protected:
    using Names = std::vector<std::string>;

    HomeFixture() {
        preferences.Set("Authorization", "Bearer t");
        host.answers["isKeyboardEnabled"] = "1";
        host.answers["isKeyboardSelected"] = "1";
        StartOnScreen();
    }

    void StoreUser(int gender) {
        DataManager::instance->SaveData("DATAKEY_USERINFO",
                                        R"({"myself":{"gender":)" + std::to_string(gender) + "}}",
                                        true, false);
    }
    void OpenHome() {
        UIManager::instance->ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
        UIManager::instance->ShowUI("Bottompanel", UILAYER::UI_OPERATE);
        Step();
    }

    // The heartbeat values the user updates carried, in order.
    Names SentHeartbeats() {
        Names values;
        const Names paths = SentPaths();
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i] == "/account/api/v1/user/update")
                values.push_back(json::TextOf(*json::Member(SentBody(i), "intimacy")));
        return values;
    }
    std::size_t HostCalls(const std::string& method) { return host.CallsOf(method).size(); }
};

}  // namespace zephyl::testing_support
