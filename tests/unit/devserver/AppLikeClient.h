#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace httplib {
class Client;
}

namespace zephyl::devserver {

// One POST as seen from the client's side.
struct Exchange {
    int status = 0;  // 0: no answer at all
    std::string sentBody;
    bool sentWithRsa = false;
    std::string rawAnswer;
    bool keyHandedOut = false;
    std::string answerText;  // decrypted where the envelope applies
    json::Json answer;       // answerText parsed; null when it is not JSON

    std::int32_t Code() const;
};

// Talks to the development server the way the app does, from the app's settings file: the
// stored credential in "Authorization", bodies RSA-encrypted on the sign-in paths and while it
// holds no key, AES otherwise; credentials and keys taken from the answers, answers decrypted.
class AppLikeClient {
public:
    // Reads ApiBaseUrl, the two keys and CaFile from `settingsFile` and installs the keys.
    explicit AppLikeClient(const std::filesystem::path& settingsFile);
    ~AppLikeClient();

    Exchange Post(const std::string& path, const json::Json& body);
    // A POST with exactly these headers and body, outside the envelope.
    Exchange PostRaw(const std::string& path, const std::string& body,
                     const std::vector<std::pair<std::string, std::string>>& headers);
    // A POST outside the envelope, as the app sends a chat completion: the JSON text with the
    // credential, the answer taken as it comes.
    Exchange PostPlain(const std::string& path, const json::Json& body);
    // A GET as the app's HttpGet sends it (JSON content type, the credential), the answer
    // AES-decrypted whenever the client holds a key.
    Exchange GetEnveloped(const std::string& path);
    // GET of a path with these headers besides the client's own; returns status and body.
    std::pair<int, std::string> Get(
        const std::string& path,
        const std::vector<std::pair<std::string, std::string>>& headers = {});

    // A new run of the app: the credential stays, the key goes.
    void Restart() { desKey_.clear(); }

    std::string authorization;
    const std::string& DesKey() const { return desKey_; }

private:
    std::unique_ptr<httplib::Client> http_;
    std::string desKey_;
};

// The common sign-in body as the app builds it, for a device with this Android ID.
json::Json LoginBody(const std::string& androidId);

}  // namespace zephyl::devserver
