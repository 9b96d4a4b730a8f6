#include "AppLikeClient.h"

#include <httplib.h>

#include <stdexcept>

#include "AccountPaths.h"
#include "TestFiles.h"
#include "net/DESEncrypt.h"
#include "net/RsaKeySettings.h"
#include "platform/crypto/Base64.h"

namespace zephyl::devserver {
namespace {

using json::Json;

crypto::Bytes BytesOf(const std::string& text) { return crypto::Bytes(text.begin(), text.end()); }

// Compares endings, so a path with something in front of the sign-in address still counts.
bool NeedsRsa(const std::string& path) {
    for (const char* end : {kOneClick, kSmsCode, kPhoneLogin, kDeviceLogin})
        if (path.ends_with(end)) return true;
    return false;
}

}  // namespace

// Throws when the answer has no code, quoting the answer text, so that a test fails with the
// reason and not with a made-up number.
std::int32_t Exchange::Code() const {
    const Json* code = json::Member(answer, "code");
    if (code == nullptr) throw std::runtime_error("answer without code: " + answerText);
    return json::ReadInt32(*code).value();
}

// The RSA keys go into settings shared by the whole process, so the client built last decides them
// for all clients. A missing address or key makes at() throw, while CaFile may be absent.
AppLikeClient::AppLikeClient(const std::filesystem::path& settingsFile) {
    const Json settings = json::Parse(testing_support::ReadFile(settingsFile)).value();
    RsaKeySettings::RsaPublicKeyPem = settings.at("RsaPublicKeyPem").get<std::string>();
    RsaKeySettings::RsaPrivateKeyPem = settings.at("RsaPrivateKeyPem").get<std::string>();
    http_ = std::make_unique<httplib::Client>(settings.at("ApiBaseUrl").get<std::string>());
    if (const Json* caFile = json::Member(settings, "CaFile")) {
        http_->set_ca_cert_path(caFile->get<std::string>().c_str());
        http_->enable_server_certificate_verification(true);
    }
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
AppLikeClient::~AppLikeClient() = default;

Exchange AppLikeClient::Post(const std::string& path, const Json& body) {
    const std::string text = json::Serialize(body);
    // Settled before sending, because the answer may replace the key. A fresh or restarted client
    // holds none and so uses RSA on any path.
    const bool rsa = NeedsRsa(path) || desKey_.empty();
    const std::string payload = rsa ? DESEncrypt::RSAEncrypt(text)
                                    : DESEncrypt::AESEncrypt(BytesOf(text), BytesOf(desKey_));
    std::vector<std::pair<std::string, std::string>> headers = {{"X-Hlmci", "1"}};
    if (!authorization.empty()) headers.emplace_back("Authorization", authorization);
    Exchange exchange = PostRaw(path, payload, headers);
    // PostRaw builds the exchange and does not know how the body was sealed, so this is filled in
    // afterwards.
    exchange.sentWithRsa = rsa;
    return exchange;
}

Exchange AppLikeClient::PostRaw(const std::string& path, const std::string& body,
                                const std::vector<std::pair<std::string, std::string>>& headers) {
    httplib::Headers sent;
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    Exchange exchange;
    exchange.sentBody = body;
    const httplib::Result result = http_->Post(path, sent, body, "application/json");
    if (!result) return exchange;
    exchange.status = result->status;
    exchange.rawAnswer = result->body;
    exchange.answerText = result->body;
    // Error answers are kept as they came: they are not decrypted or parsed, and they change
    // neither credential nor key.
    if (result->status != 200) return exchange;
    if (result->has_header("Authorization"))
        authorization = result->get_header_value("Authorization");
    // The new key has to be stored before the body is opened, since the answer that hands out a
    // key is already sealed with it. The header holds the key as Base64 over RSA.
    if (result->has_header("x-hlmci")) {
        desKey_ = DESEncrypt::RSADecrypt(crypto::Base64Decode(result->get_header_value("x-hlmci")));
        exchange.keyHandedOut = true;
    }
    // As the app does: with the key just handed out, or with the key it holds.
    if (!desKey_.empty())
        exchange.answerText =
            DESEncrypt::AESDecrypt(crypto::Base64Decode(result->body), BytesOf(desKey_));
    // Text that is not JSON leaves a null answer; answerText still shows what arrived.
    exchange.answer = json::Parse(exchange.answerText).value_or(Json());
    return exchange;
}

Exchange AppLikeClient::PostPlain(const std::string& path, const Json& body) {
    httplib::Headers sent;
    if (!authorization.empty()) sent.emplace("Authorization", authorization);
    Exchange exchange;
    exchange.sentBody = json::Serialize(body);
    const httplib::Result result = http_->Post(path, sent, exchange.sentBody, "application/json");
    if (!result) return exchange;
    exchange.status = result->status;
    exchange.rawAnswer = exchange.answerText = result->body;
    exchange.answer = json::Parse(exchange.answerText).value_or(Json());
    return exchange;
}

Exchange AppLikeClient::GetEnveloped(const std::string& path) {
    httplib::Headers sent = {{"Content-Type", "application/json"}};
    if (!authorization.empty()) sent.emplace("Authorization", authorization);
    Exchange exchange;
    const httplib::Result result = http_->Get(path, sent);
    if (!result) return exchange;
    exchange.status = result->status;
    exchange.rawAnswer = exchange.answerText = result->body;
    if (result->status != 200) return exchange;
    // Without a key the body is taken as plain text, which is how a client that never signed in
    // reads its answers.
    if (!desKey_.empty())
        exchange.answerText =
            DESEncrypt::AESDecrypt(crypto::Base64Decode(result->body), BytesOf(desKey_));
    exchange.answer = json::Parse(exchange.answerText).value_or(Json());
    return exchange;
}

std::pair<int, std::string> AppLikeClient::Get(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& headers) {
    httplib::Headers sent;
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    const httplib::Result result = http_->Get(path, sent);
    if (!result) return {0, ""};
    return {result->status, result->body};
}

// The Android ID is the one value that varies, so two bodies differ just by device.
Json LoginBody(const std::string& androidId) {
    Json body = Json::object();
    body["device_info"] = Json{{"brand", "Desktop"},
                               {"idfa", ""},
                               {"gaid", ""},
                               {"android_id", androidId},
                               {"client_mark", ""}};
    body["channel_id"] = "InternalAudit";
    body["ad_channel"] = "";
    body["media_id"] = "";
    body["agent_account_id"] = "";
    body["ancestor_account_id"] = "";
    body["package_name"] = "org.zephylime.zephylime";
    body["os_type"] = 3;
    body["source_type"] = 1;
    body["app_ver"] = "0.1.0";
    return body;
}

}  // namespace zephyl::devserver
