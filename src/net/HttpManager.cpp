/*
 * Sends the app's JSON POSTs and its GETs, and turns their answers into HTTPEVENT_RECEIVE events.
 * A send returns its WebData at once; when the response comes, a completion handler fills and
 * queues that same object, and OnFrame delivers the queue from the front, so listeners run there
 * rather than in the client's callback. Two shared values carry the session: the Authorization
 * credential in the store and the key text in Const::desKey. POST answers replace them, and later
 * requests use them. A failed exchange is logged and goes no further unless its POST asked for
 * delivery.
 */
#include "net/HttpManager.h"

#include <array>
#include <exception>

#include "core/DataKeys.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "core/HttpReceiveEventArgs.h"
#include "core/KeyValueStore.h"
#include "core/LogManager.h"
#include "core/Settings.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/ServerPaths.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Engine.h"
#include "platform/engine/OffLoop.h"
#include "platform/engine/Weak.h"
#include "platform/http/HttpClient.h"
#include "platform/json/Json.h"

namespace zephyl {

ManagerInstance<HttpManager> HttpManager::instance;

namespace {

constexpr int kConnectTimeoutSeconds = 5;
// An answer bigger than this is decrypted off the main loop (a long list, an article).
constexpr std::size_t kDecryptOffLoopBytes = 64 * 1024;

// The characters are taken as they are, with no hex or Base64 step, so a key text of 32 characters
// gives a 32-byte AES key.
crypto::Bytes BytesOf(const std::string& text) { return crypto::Bytes(text.begin(), text.end()); }

http::Request NewRequest(http::Request::Method method, const std::string& url,
                         const KeyValueStore& store) {
    http::Request request;
    request.method = method;
    request.url = url;
    request.headers.push_back({"Content-Type", "application/json"});
    // Read anew for every request, so a credential that a POST answer has just saved goes out with
    // the next send. Without a stored one the header is left out.
    if (std::optional<std::string> credential = store.GetData(DataKey::Authorization))
        request.headers.push_back({"Authorization", std::move(*credential)});
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    return request;
}

bool Succeeded(const http::Response& response) {
    // Only 200 counts: a 204 or a redirect status that reaches this point is handled as a failure.
    return response.state == http::Response::State::Completed && response.status == 200;
}

// The server path of an address, without the server and the query: what a log line may name.
std::string PathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    return url.substr(start, url.find_first_of("?#", start) - start);
}

std::string WhyFailed(const http::Response& response) {
    if (response.state != http::Response::State::Completed) return "transport: " + response.error;
    return "status " + std::to_string(response.status);
}

}  // namespace

HttpManager::HttpManager(http::HttpClient& client, KeyValueStore& store, const Settings& settings)
    : client_(client), store_(store), settings_(settings) {}

HttpManager::~HttpManager() = default;

void HttpManager::OnCreate() { instance = this; }

void HttpManager::OnDestroy() { instance.Release(this); }

// These paths use RSA even while an AES key is held. The match is on the end of the address, so
// one with a query after the path would not match.
bool HttpManager::NeedRSA(std::string_view url) {
    static constexpr std::array kRsaPaths = {ServerPath::loginOneClick, ServerPath::captchaObtain,
                                             ServerPath::loginMobilePhone, ServerPath::loginDevice};
    for (std::string_view path : kRsaPaths)
        if (url.ends_with(path)) return true;
    return false;
}

// The returned object is the one later handed to listeners, so a caller can recognise its exchange
// by it; its answer is not there yet. An encryption failure throws from here, before anything is
// sent.
std::shared_ptr<WebData> HttpManager::HttpPostJson(const std::string& url, const json::Json& mjson,
                                                   bool isEncrypt, FailedExchange failed) {
    auto webData = std::make_shared<WebData>();
    webData->url = url;
    http::Request request = NewRequest(http::Request::Method::Post, url, store_);
    std::string sentJson = json::Serialize(mjson);
    if (isEncrypt) {
        webData->is_encrypt = true;
        // Records the path's rule, not the cipher used: without an AES key any other encrypted
        // path also goes out under RSA, with is_rsa false. RSA takes a single block, so such a
        // body must be short.
        webData->is_rsa = NeedRSA(url);
        request.headers.push_back({"X-Hlmci", "1"});
        request.body = Const::desKey.empty() || webData->is_rsa
                           ? DESEncrypt::RSAEncrypt(sentJson)
                           : DESEncrypt::AESEncrypt(BytesOf(sentJson), BytesOf(Const::desKey));
    } else {
        request.body = sentJson;
    }
    LogManager::instance->Log("HttpPostJson:" + url);
    // The response may arrive after this manager is gone; the callback then finds no manager and
    // drops it.
    engine::Weak<HttpManager> self(this);
    PostState post{webData, std::move(sentJson), isEncrypt, failed};
    client_.Send(std::move(request),
                 [self, post = std::move(post)](http::Response response) mutable {
                     if (HttpManager* manager = self.Get())
                         manager->OnPostComplete(std::move(post), std::move(response));
                 });
    return webData;
}

std::shared_ptr<WebData> HttpManager::HttpPostToServer(std::string_view path,
                                                       const json::Json& mjson, bool isEncrypt,
                                                       FailedExchange failed) {
    return HttpPostJson(settings_.ServerAddress(path), mjson, isEncrypt, failed);
}

std::shared_ptr<WebData> HttpManager::HttpGetFromServer(std::string_view path) {
    return HttpGet(settings_.ServerAddress(path));
}

std::shared_ptr<WebData> HttpManager::HttpGet(const std::string& url) {
    auto webData = std::make_shared<WebData>();
    webData->url = url;
    LogManager::instance->Log("HttpGet:" + url);
    engine::Weak<HttpManager> self(this);
    client_.Send(NewRequest(http::Request::Method::Get, url, store_),
                 [self, webData](http::Response response) {
                     if (HttpManager* manager = self.Get())
                         manager->OnGetComplete(webData, std::move(response));
                 });
    return webData;
}

void HttpManager::Failed(std::string_view method, const std::string& url, const std::string& why) {
    // The exchange is dropped without an event, as the app expects; the engine's log is where a
    // developer sees why. Never a body or a header value.
    GetEngine().Log().Warning("http: " + std::string(method) + " " + PathOf(url) + " dropped (" +
                              why + ")");
}

void HttpManager::OnPostComplete(PostState post, http::Response response) {
    if (!Succeeded(response)) {
        const std::string why = WhyFailed(response);
        Failed("POST", post.webData->url, why);
        if (post.failed == FailedExchange::Delivered) {
            // The listener sees the HTTP status as text, such as "503", or "transport" when no
            // response completed. No credential is queued, so the stored one stays as it is.
            post.webData->errCode = response.state == http::Response::State::Completed
                                        ? std::to_string(response.status)
                                        : std::string("transport");
            webDatas.push_back({std::move(post.webData), std::nullopt, nullptr});
        }
        return;
    }
    WebData& webData = *post.webData;
    webData.sendData = std::move(post.sentJson);
    std::optional<std::string> credential = response.HeaderValue("Authorization");
    // In use from now on; persisted when the exchange is delivered (see the class comment).
    if (credential) store_.SaveData(std::string(DataKey::Authorization), *credential, false, true);
    // The new key must be installed before the body is looked at, because the body of this same
    // answer is decrypted with it.
    const std::optional<std::string> keyHandOut = response.HeaderValue("x-hlmci");
    if (keyHandOut) {
        try {
            Const::desKey =
                DESEncrypt::RSADecrypt(crypto::Base64DecodeSkippingWhiteSpace(*keyHandOut));
        } catch (const std::exception& e) {
            // Never delivered, so nothing else of this answer is stored: keep the credential now.
            if (credential) store_.PersistData(DataKey::Authorization, *credential);
            return Failed("POST", webData.url,
                          std::string("key hand-out not readable: ") + e.what());
        }
    }
    // An answer with a key hand-out is decrypted even if its request was sent plain. Otherwise
    // both an encrypted request and a key are needed; failing that, the body is delivered as
    // received.
    if (keyHandOut || (post.isEncrypt && !Const::desKey.empty()))
        return QueueDecrypted(std::move(post.webData), std::move(credential),
                              std::move(response.body));
    webData.receivedData = std::move(response.body);
    webDatas.push_back({std::move(post.webData), std::move(credential), nullptr});
}

void HttpManager::OnGetComplete(std::shared_ptr<WebData> webData, http::Response response) {
    // A GET has no option to deliver failures, so its caller's WebData is simply never raised.
    if (!Succeeded(response)) return Failed("GET", webData->url, WhyFailed(response));
    // A GET has no encryption flag: holding a key is enough for its answer to be treated as
    // encrypted. Neither a credential nor a key is taken from its headers.
    if (!Const::desKey.empty())
        return QueueDecrypted(std::move(webData), std::nullopt, std::move(response.body));
    webData->receivedData = std::move(response.body);
    webDatas.push_back({std::move(webData), std::nullopt, nullptr});
}

void HttpManager::QueueDecrypted(std::shared_ptr<WebData> webData,
                                 std::optional<std::string> credential, std::string answer) {
    // With the key as it is now: a later sign-in may install another before the work ends. Never
    // throws: an answer that cannot be decrypted is kept raw, with the reason.
    auto decrypt = [key = BytesOf(Const::desKey)](std::string text) -> Decrypted {
        try {
            return {DESEncrypt::AESDecrypt(crypto::Base64DecodeSkippingWhiteSpace(text), key),
                    std::nullopt};
        } catch (const std::exception& e) {
            return {std::move(text), e.what()};
        }
    };
    // An answer of exactly 65536 bytes is still decrypted here; one byte more goes off the loop.
    if (answer.size() <= kDecryptOffLoopBytes) {
        Fill(*webData, decrypt(std::move(answer)));
        webDatas.push_back({std::move(webData), std::move(credential), nullptr});
        return;
    }
    // The work owns copies of the key and the answer and touches neither the manager nor the
    // WebData, which is filled later in OnFrame. It moves the answer out, so it can run just once.
    auto decrypting = std::make_unique<engine::OffLoop<Decrypted>>(
        [decrypt = std::move(decrypt), answer = std::move(answer)]() mutable {
            return decrypt(std::move(answer));
        });
    // Queued before the work is done, which holds the exchange's place in completion order.
    webDatas.push_back({std::move(webData), std::move(credential), std::move(decrypting)});
}

// On an error the text is the undecrypted answer, so receivedData is set either way and errMessage
// tells the two apart.
void HttpManager::Fill(WebData& webData, Decrypted decrypted) {
    webData.receivedData = std::move(decrypted.text);
    if (!decrypted.error) return;
    webData.errMessage = decrypted.error;
    // Delivered all the same: its listener then reads the raw text and finds it unusable.
    GetEngine().Log().Warning("http: the answer of " + PathOf(webData.url) +
                              " could not be decrypted: " + *decrypted.error);
}

void HttpManager::OnFrame(float /*dt*/) {
    // Taken off the queue before it is raised: a listener that fails ends this frame's delivery,
    // and that exchange is not raised again; the rest wait for the next frame.
    // An answer still being decrypted holds up those that completed after it.
    while (!webDatas.empty() &&
           (!webDatas.front().decrypting || webDatas.front().decrypting->IsDone())) {
        Finished finished = std::move(webDatas.front());
        webDatas.pop_front();
        // Take is reached only after the loop condition has seen IsDone, so the frame does not
        // wait for the decryption.
        if (finished.decrypting) Fill(*finished.webData, finished.decrypting->Take());
        // The record lives for this pass of the loop only, so a listener must not keep the pointer
        // to it. An exchange queued while listeners run can still be delivered in this frame,
        // since the loop tests the queue afresh.
        HttpReceiveEventArgs args;
        args.webData = std::move(finished.webData);
        // The credential is persisted in the same group as whatever the listeners store, and ahead
        // of it, so that the sign-in data of one answer is saved as a unit.
        store_.SaveTogether([&] {
            if (finished.credential)
                store_.PersistData(DataKey::Authorization, *finished.credential);
            GameEventManager::instance->DispatchEvent(EventId::HTTPEVENT_RECEIVE, nullptr, &args);
        });
    }
}

}  // namespace zephyl
