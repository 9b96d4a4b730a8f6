/*
 * Turns a JSON settings file into a Settings value, or fails with a SettingsError that names the
 * file and the problem. ReadSettingsFile reads the object through Reader, takes the three required
 * texts, then checks the address, both keys and the optional CA file. The first problem ends the
 * reading, so a caller gets checked settings or none.
 */
#include "core/SettingsFile.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "net/DESEncrypt.h"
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
        // The error-code overload keeps the existence check from throwing; when the check itself
        // fails, the message is "no such file".
        std::error_code ignored;
        if (!in) Fail(std::filesystem::exists(file_, ignored) ? "cannot be read" : "no such file");
        std::ostringstream text;
        text << in.rdbuf();
        std::optional<json::Json> parsed = json::Parse(text.str());
        if (!parsed || !parsed->is_object()) Fail("not a JSON object");
        return std::move(*parsed);
    }

    // Only an absent member may pass as optional, and then gives null; one that is present but
    // empty or not a text fails either way.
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

private:
    // Held by reference for the messages, so the path must outlive the reader.
    const std::filesystem::path& file_;
};

// The host of an absolute URL "scheme://host[:port][/path]", brackets kept for IPv6.
std::string_view HostOf(std::string_view url, std::string_view scheme) {
    std::string_view rest = url.substr(scheme.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

bool IsLoopback(std::string_view host) {
    if (host == "localhost") return true;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address{};
        // inet_pton needs a terminated string without the brackets, and a view into the URL does
        // not end with a terminator.
        const std::string literal(host.substr(1, host.size() - 2));
        return inet_pton(AF_INET6, literal.c_str(), &address) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    const std::string literal(host);
    return inet_pton(AF_INET, literal.c_str(), &address) == 1 &&
           (ntohl(address.s_addr) >> 24) == 127;
}

void CheckApiBaseUrl(const Reader& reader, const std::string& url) {
    constexpr std::string_view kHttps = "https://";
    constexpr std::string_view kHttp = "http://";
    const bool https = url.starts_with(kHttps);
    if (!https && !url.starts_with(kHttp)) reader.Fail("ApiBaseUrl must start with https://");
    const std::string_view host = HostOf(url, https ? kHttps : kHttp);
    if (host.empty() || host.find('@') != std::string_view::npos)
        reader.Fail("ApiBaseUrl has no valid host");
    if (!https && !IsLoopback(host))
        reader.Fail("ApiBaseUrl may use plain http:// only for a loopback host");
    // Paths are appended to it, so a final slash would double the first one of every path.
    if (url.ends_with('/')) reader.Fail("ApiBaseUrl must not end with /");
}

// Runs the conversion only to see whether it throws; its result is dropped, and the settings keep
// the PEM text.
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
    CheckKey(reader, "RsaPublicKeyPem", settings.RsaPublicKeyPem, DESEncrypt::ConvertPemToXml);
    CheckKey(reader, "RsaPrivateKeyPem", settings.RsaPrivateKeyPem, DESEncrypt::PrivateKeyPemToXml);
    if (const json::Json* caFile = reader.Member(object, "CaFile", false)) {
        settings.CaFile = caFile->get<std::string>();
        std::error_code ignored;
        // A relative path is looked up from the process's working directory, not from the settings
        // file's folder.
        if (!std::filesystem::is_regular_file(*settings.CaFile, ignored))
            reader.Fail("CaFile " + settings.CaFile->string() + " is not a file");
    }
    return settings;
}

}  // namespace zephyl
