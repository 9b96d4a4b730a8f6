#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SpineFixture.h"
#include "platform/json/JsonFwd.h"

namespace zephyl::flow {
class FlowDriver;
}

namespace zephyl::testing_support {

// The spine over the app's own stored views (assets/prefab) with every screen of the app
// registered, on a 1080 × 1920 screen. Elements are named by flow paths
// ("PhoneLoginpanel/btn_getcode") and tapped as a finger would tap them: only where they are
// visible and nothing covers them.
class AppScreensFixture : public SpineFixture {
protected:
    AppScreensFixture();
    ~AppScreensFixture() override;

    // StartApp, with a finger ready to tap what the screens show.
    void StartOnScreen();

    engine::Element* Find(const std::string& path);
    // Fails the test (naming why) when the element cannot be touched.
    void Tap(const std::string& path);
    // A press and release at a point of the 1080 × 1920 screen.
    void TapAt(engine::Vec2 screenPoint);
    // Types into an input field one character at a time, each one change.
    void Type(const std::string& path, const std::string& text);
    // The text of a text element or an input field.
    std::string TextAt(const std::string& path);
    // Active, under a canvas and on the screen.
    bool Visible(const std::string& path);

    // The server paths of the requests the app sent, in order.
    std::vector<std::string> SentPaths();
    // The JSON body of a request the app sent, decrypted. Bodies go out RSA while no AES key is
    // held, and the test key pair plays both the server's and the app's keys.
    json::Json SentBody(std::size_t index);

private:
    std::unique_ptr<flow::FlowDriver> driver_;
};

}  // namespace zephyl::testing_support
