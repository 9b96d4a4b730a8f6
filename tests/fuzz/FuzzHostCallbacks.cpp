// Feeds the Android host's callbacks (OnGetPhoneInfoCallBack, OnOpenLoginAuthCallBack,
// OnGetOaidCallBack, OnOpenVipCallBack) as the host delivers them: named messages with the
// input's text to the element "NativeBridgeManager", raised on the bus to the sign-in road, the
// one-key login, the shop and the keyboard trial, in a headless engine with those screens open.
// The input: a byte choosing the callback, then its text; again while input is left, up to four
// callbacks in a row, delivered in one frame. A listener may refuse what it cannot read (the engine
// logs it and goes on); a crash or a sanitizer's report is a finding.

#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "bridge/HostMethods.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zephyl::fuzzing::InputReader input(data, size);
    zephyl::fuzzing::FuzzApp& app = zephyl::fuzzing::FuzzApp::ForInput();
    for (int callback = 0; callback < 4 && !input.Empty(); ++callback) {
        const auto& all = zephyl::HostCallback::kAll;
        const std::string_view name = all[input.Byte() % std::size(all)];
        app.Engine().PostMessage(std::string(zephyl::HostCallback::kTarget), std::string(name),
                                 input.Text(255));
    }
    // Delivered in order in the next frame; what they opened shows for the first time in the one
    // after.
    app.Step(2);
    return 0;
}
