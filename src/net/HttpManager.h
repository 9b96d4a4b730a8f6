#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ManagerInstance.h"
#include "core/WebData.h"
#include "platform/engine/Component.h"
#include "platform/json/JsonFwd.h"

namespace zephyl {

namespace http {
class HttpClient;
struct Response;
}  // namespace http
namespace engine {
template <class Result>
class OffLoop;
}  // namespace engine

class KeyValueStore;
struct Settings;

// Sends every server request and announces every finished exchange as HTTPEVENT_RECEIVE, a
// manager on "managers/httpManager".
//
// The envelope: the stored credential goes out as "Authorization"; encrypted bodies are RSA for
// the sign-in and SMS-code paths and while no AES key has been handed out in this run, AES
// otherwise. From POST answers the credential is kept (persistent and mirrored), the AES key is
// installed from "x-hlmci", and the body is decrypted. Exchanges that fail in transport or end
// with a status other than 200 are dropped without an event, unless the caller asks for their
// delivery (FailedExchange::Delivered): they then arrive with `errCode` set to the cause.
// Completions only queue; the queue is delivered in this manager's per-frame step, all that
// wait, in completion order. A big answer is decrypted off the main loop (milliseconds per
// megabyte), and what completed after it waits for it.
//
// A credential is in memory and mirrored from its completion on, and reaches the preferences in
// one batch with everything the listeners store while its exchange is delivered: a sign-in's
// credential and the user record it brings are kept together or not at all.
//
// Nothing here logs the credential, the key or a body.
class HttpManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HttpManager";
    static ManagerInstance<HttpManager> instance;

    // What becomes of an exchange that fails in transport or ends with a status other than 200.
    enum class FailedExchange { Dropped, Delivered };

    // The client sends, the store keeps the credential, the settings name the server; all three
    // outlive the manager.
    HttpManager(http::HttpClient& client, KeyValueStore& store, const Settings& settings);
    ~HttpManager() override;

    // Sends `mjson` (encrypted when asked) and returns at once. An error while encrypting is thrown
    // to the caller and nothing is sent.
    std::shared_ptr<WebData> HttpPostJson(const std::string& url, const json::Json& mjson,
                                          bool isEncrypt,
                                          FailedExchange failed = FailedExchange::Dropped);
    // Sends a GET without body; its answer is decrypted whenever an AES key is installed.
    std::shared_ptr<WebData> HttpGet(const std::string& url);

    // The same two, to a path of the server the settings name (ServerPath's paths). Screens and
    // the flows send this way; the full-address forms are for callers that hold an address.
    std::shared_ptr<WebData> HttpPostToServer(std::string_view path, const json::Json& mjson,
                                              bool isEncrypt,
                                              FailedExchange failed = FailedExchange::Dropped);
    std::shared_ptr<WebData> HttpGetFromServer(std::string_view path);

    // Whether an encrypted request to `url` is RSA whatever the key state: the sign-in and
    // SMS-code paths.
    static bool NeedRSA(std::string_view url);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame(float dt) override;

private:
    struct PostState {
        std::shared_ptr<WebData> webData;
        std::string sentJson;
        bool isEncrypt;
        FailedExchange failed;
    };
    // What decrypting an answer gave: the text, or the raw answer and why it could not be read.
    struct Decrypted {
        std::string text;
        std::optional<std::string> error;
    };
    // A finished exchange and the credential its answer brought, still to be persisted; a big
    // answer's decryption while it runs.
    struct Finished {
        std::shared_ptr<WebData> webData;
        std::optional<std::string> credential;
        std::unique_ptr<engine::OffLoop<Decrypted>> decrypting;
    };

    void OnPostComplete(PostState post, http::Response response);
    void OnGetComplete(std::shared_ptr<WebData> webData, http::Response response);
    // Queues the exchange with its answer decrypted by the installed key, off the main loop when
    // the answer is big.
    void QueueDecrypted(std::shared_ptr<WebData> webData, std::optional<std::string> credential,
                        std::string answer);
    // Fills in the decrypted answer; one that could not be decrypted keeps the raw text, and the
    // engine's log says why.
    void Fill(WebData& webData, Decrypted decrypted);
    void Failed(std::string_view method, const std::string& url, const std::string& why);

    http::HttpClient& client_;
    KeyValueStore& store_;
    const Settings& settings_;
    std::deque<Finished> webDatas;
};

}  // namespace zephyl
