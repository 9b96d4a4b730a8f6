#include "startup/SettingsFile.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "net/RsaKeyCheck.h"
#include "platform/crypto/Certificates.h"
#include "platform/http/AddressParts.h"
#include "platform/json/Json.h"

namespace zephyl {

namespace {

class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw SettingsError("settings " + file_.string() + ": " + problem);
    }

    json::Json ReadObject() const {
        std::ifstream in(file_, std::ios::binary);
        std::error_code ignored;
        if (!in) Fail(std::filesystem::exists(file_, ignored) ? "cannot be read" : "no such file");
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<json::Json> parsed = json::Parse(text.str());
        if (!parsed || !parsed->is_object()) Fail("not a JSON object");
        return std::move(*parsed);
    }

    const json::Json* Member(const json::Json& object, std::string_view name, bool required) const {
        const json::Json* value = json::Member(object, name);
        if (!value) {
            if (required) Fail("missing " + std::string(name));
            return nullptr;
        }
        if (!value->is_string() || value->get_ref<const std::string&>().empty())
            Fail(std::string(name) + " must be a non-empty text");
        return value;
    }

    std::string Text(const json::Json& object, std::string_view name) const {
        return Member(object, name, true)->get<std::string>();
    }

    // An optional whole number from 1 to `max`; `unit` names what it counts in the message.
    template <class Number>
    std::optional<Number> Count(const json::Json& object, std::string_view name, Number max,
                                std::string_view unit) const {
        const json::Json* value = json::Member(object, name);
        if (!value) return std::nullopt;
        std::optional<std::uint64_t> count;
        if (value->is_number_unsigned())
            count = value->get<std::uint64_t>();
        else if (value->is_number_integer() && value->get<std::int64_t>() >= 0)
            count = static_cast<std::uint64_t>(value->get<std::int64_t>());
        if (!count || *count < 1 || *count > static_cast<std::uint64_t>(max))
            Fail(std::string(name) + " must be a whole number of " + std::string(unit) +
                 " from 1 to " + std::to_string(max));
        return static_cast<Number>(*count);
    }

private:
    const std::filesystem::path& file_;
};

// A control character ends or splits the text where libcurl reads it (a NUL would send every
// request to the path "/"), or starts a new header line. The JSON text was valid UTF-8, so C1
// controls are the two bytes C2 80 to C2 9F.
std::optional<std::size_t> FirstControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) return i;
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            return i;
    }
    return std::nullopt;
}

void CheckApiBaseUrl(const Reader& reader, const std::string& url) {
    if (const std::optional<std::size_t> at = FirstControlCharacter(url))
        reader.Fail(*at == 0 ? std::string("ApiBaseUrl starts with a control character")
                             : "ApiBaseUrl holds a control character after \"" +
                                   url.substr(0, *at) + "\"");
    constexpr const char* kPortRule = "ApiBaseUrl's port must be a number from 1 to 65535";
    const bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://")) reader.Fail("ApiBaseUrl must start with https://");
    // Paths are appended to it, so a final slash would double the first one of every path.
    if (url.ends_with('/') && url.size() > std::string_view(https ? "https://" : "http://").size())
        reader.Fail("ApiBaseUrl must not end with /");
    const std::optional<http::AddressParts> parts = http::ReadAddress(url);
    // A name and password before the host would make the text read as one host and the request
    // go to another; the server paths are appended, so there is nothing after the port either.
    if (!parts && http::HasUnreadablePort(url)) reader.Fail(kPortRule);
    if (!parts || parts->userInfo) reader.Fail("ApiBaseUrl has no valid host");
    if (parts->port == 0) reader.Fail(kPortRule);
    if (parts->path != "/" || parts->queryOrFragment)
        reader.Fail("ApiBaseUrl must be only scheme, host and port");
    if (!parts->SecureOrLoopback())
        reader.Fail("ApiBaseUrl may use plain http:// only for a loopback host");
}

template <class Conversion>
void CheckKey(const Reader& reader, std::string_view name, const std::string& pem,
              Conversion convert) {
    try {
        convert(pem);
    } catch (const std::exception& e) {
        reader.Fail(std::string(name) + " is not a usable key: " + e.what());
    }
}

}  // namespace

Settings ReadSettingsFile(const std::filesystem::path& file) {
    const Reader reader(file);
    const json::Json object = reader.ReadObject();
    Settings settings;
    settings.ApiBaseUrl = reader.Text(object, "ApiBaseUrl");
    settings.RsaPublicKeyPem = reader.Text(object, "RsaPublicKeyPem");
    settings.RsaPrivateKeyPem = reader.Text(object, "RsaPrivateKeyPem");
    CheckApiBaseUrl(reader, settings.ApiBaseUrl);
    CheckKey(reader, "RsaPublicKeyPem", settings.RsaPublicKeyPem, CheckServerPublicKey);
    CheckKey(reader, "RsaPrivateKeyPem", settings.RsaPrivateKeyPem, CheckAppPrivateKey);
    if (const json::Json* caFile = reader.Member(object, "CaFile", false)) {
        settings.CaFile = caFile->get<std::string>();
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(*settings.CaFile, ignored))
            reader.Fail("CaFile " + settings.CaFile->string() + " is not a file");
        // Otherwise the file would be refused only by the first request's TLS handshake.
        if (!crypto::HoldsPemCertificate(*settings.CaFile))
            reader.Fail("CaFile " + settings.CaFile->string() + " holds no PEM certificate");
    }
    settings.RequestStallSeconds = reader.Count(object, "RequestStallSeconds", 3600L, "seconds");
    settings.RequestDeadlineSeconds =
        reader.Count(object, "RequestDeadlineSeconds", 3600L, "seconds");
    settings.MaxAnswerBytes = reader.Count(object, "MaxAnswerBytes", std::size_t{1} << 30, "bytes");
    return settings;
}

}  // namespace zephyl
