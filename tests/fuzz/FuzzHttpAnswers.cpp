// Feeds server answers through the app's own delivery: a request to one of the app's server
// paths is sent through HttpManager, and the fake HTTP client completes it with the input's
// answer; HttpManager keeps the credential, installs a handed-out key, decrypts, and raises
// HTTPEVENT_RECEIVE to every listener (the store, Main's sign-in road, the shop, the keyboard
// trial, the home page) in a headless engine with those screens open, which holds the AES key
// the answers are encrypted with (FuzzApp).
//
// The input: a byte choosing the path, a byte of switches (send the request encrypted; hand the
// AES key out again in "x-hlmci", valid under the app's key; encrypt the answer with that key,
// so the listeners see the input's text after a real decryption; a credential in
// "Authorization"; the status 200 or another), a second answer's path for the same frame, then
// the answer's text. A listener may refuse what it cannot read (the engine logs it and goes
// on); a crash or a sanitizer's report is a finding.

#include <cstdint>
#include <string>

#include "FuzzApp.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/json/Json.h"

namespace {

using zephyl::ServerPath;
using zephyl::fuzzing::FuzzApp;

constexpr std::string_view kPaths[] = {
    ServerPath::loginDevice,          ServerPath::loginOneClick, ServerPath::loginMobilePhone,
    ServerPath::captchaObtain,        ServerPath::userUpdate,    ServerPath::membershipStatus,
    ServerPath::productQuery,         ServerPath::placeAnOrder,  ServerPath::agreementUnsign,
    ServerPath::createChatCompletion,
};
constexpr std::size_t kPathCount = std::size(kPaths);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zephyl::fuzzing::InputReader input(data, size);
    const std::string_view path = kPaths[input.Byte() % kPathCount];
    const std::uint8_t switches = input.Byte();
    const std::string_view secondPath = kPaths[input.Byte() % kPathCount];
    std::string answer = input.Rest();

    FuzzApp& app = FuzzApp::ForInput();
    zephyl::HttpManager& http = *zephyl::HttpManager::instance;
    const bool encrypted = (switches & 1) != 0;
    http.HttpPostToServer(path, zephyl::json::Json::object(), encrypted);
    http.HttpPostToServer(secondPath, zephyl::json::Json::object(), encrypted);

    std::vector<zephyl::http::Header> headers;
    if ((switches & 2) != 0) headers.push_back({"x-hlmci", FuzzApp::HandedOutKey()});
    if ((switches & 4) != 0)
        answer = zephyl::DESEncrypt::AESEncrypt(
            zephyl::DESEncrypt::Bytes(answer.begin(), answer.end()), FuzzApp::AesKey());
    if ((switches & 8) != 0) headers.push_back({"Authorization", "Bearer fuzz"});
    const long status = (switches & 16) != 0 ? 500 : 200;
    const std::size_t sent = app.http.Requests().size();
    // Both completions come in the same frame, so a listener that fails on the first one ends
    // that frame's delivery and the second waits for the next frame, where what the first
    // opened shows for the first time.
    app.http.Answer(sent - 2, status, answer, headers);
    app.http.Answer(sent - 1, 200, answer, headers);
    app.Step(2);
    return 0;
}
