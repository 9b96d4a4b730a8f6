/*
 * Takes addresses apart with libcurl's own URL parser and answers questions about their host, port
 * and scheme. Each function that is given a URL builds a short-lived ParsedUrl, asks it for parts
 * and drops it, so no state is shared between calls. Parse failures come back as an empty optional
 * or false, not as exceptions. The loopback test works on the host text alone and looks up no
 * names.
 */
#include "platform/http/AddressParts.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/http/internal/LibCurl.h"

namespace zephyl::http {

using internal::Curl;

namespace {

// Sole owner of a libcurl URL handle; copying is deleted because two owners would free the same
// handle twice.
class ParsedUrl {
public:
    explicit ParsedUrl(const std::string& url) : handle_(Curl().url()) {
        // Without CURLU_NON_SUPPORT_SCHEME and CURLU_ALLOW_SPACE blanks and control characters
        // are refused, as are schemes libcurl cannot speak.
        if (handle_) result_ = Curl().url_set(handle_, CURLUPART_URL, url.c_str(), 0);
        valid_ = handle_ && result_ == CURLUE_OK;
    }
    // Moves to `reference`, relative to the address held.
    void Follow(const std::string& reference) {
        // Once invalid, it stays invalid: a refused base is never replaced by a readable
        // reference. Result() keeps the constructor's code whatever happens here.
        valid_ =
            valid_ && Curl().url_set(handle_, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK;
    }
    ~ParsedUrl() { Curl().url_cleanup(handle_); }
    ParsedUrl(const ParsedUrl&) = delete;
    ParsedUrl& operator=(const ParsedUrl&) = delete;

    bool Valid() const { return valid_; }
    // Why the address given to the constructor was refused, or CURLUE_OK.
    CURLUcode Result() const { return result_; }
    // The part, or nothing when the URL has none.
    std::optional<std::string> Part(CURLUPart part) const {
        char* text = nullptr;
        // On success libcurl allocates the text, so it is copied and then released with libcurl's
        // own free.
        if (!valid_ || Curl().url_get(handle_, part, &text, 0) != CURLUE_OK) return std::nullopt;
        std::string value(text);
        Curl().free(text);
        return value;
    }

private:
    CURLU* handle_;
    // Stands when no handle could be made, so Result() does not report success then.
    CURLUcode result_ = CURLUE_OUT_OF_MEMORY;
    bool valid_ = false;
};

}  // namespace

bool AddressParts::SecureOrLoopback() const {
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
}

std::optional<AddressParts> ReadAddress(const std::string& url) {
    const ParsedUrl parsed(url);
    std::optional<std::string> host = parsed.Part(CURLUPART_HOST);
    if (!parsed.Valid() || !host || host->empty()) return std::nullopt;
    AddressParts parts;
    parts.scheme = parsed.Part(CURLUPART_SCHEME).value_or("");
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = std::move(*host);
    // Only a port written in the address: CURLU_DEFAULT_PORT would name the scheme's.
    if (const std::optional<std::string> port = parsed.Part(CURLUPART_PORT))
        parts.port = std::stol(*port);
    parts.userInfo = parsed.Part(CURLUPART_USER) || parsed.Part(CURLUPART_PASSWORD) ||
                     parsed.Part(CURLUPART_OPTIONS);
    parts.path = parsed.Part(CURLUPART_PATH).value_or("/");
    parts.queryOrFragment = parsed.Part(CURLUPART_QUERY) || parsed.Part(CURLUPART_FRAGMENT);
    return parts;
}

bool HasUnreadablePort(const std::string& url) {
    return ParsedUrl(url).Result() == CURLUE_BAD_PORT_NUMBER;
}

std::optional<std::string> ResolveAddress(const std::string& base, const std::string& reference) {
    // Setting a full URL on a handle that already holds one resolves it against the first: from
    // path /a/b, the reference c leads to /a/c and /c leads to /c.
    ParsedUrl parsed(base);
    parsed.Follow(reference);
    return parsed.Part(CURLUPART_URL);
}

bool HasLoopbackHost(const std::string& url) {
    const ParsedUrl parsed(url);
    const std::optional<std::string> host = parsed.Part(CURLUPART_HOST);
    return host && IsLoopbackHost(*host);
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    // inet_pton takes no brackets, so they are cut off first; the size test keeps out an empty
    // "[]".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr address{};
        const std::string literal(host.substr(1, host.size() - 2));
        return inet_pton(AF_INET6, literal.c_str(), &address) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&address);
    }
    in_addr address{};
    const std::string literal(host);
    return inet_pton(AF_INET, literal.c_str(), &address) == 1 &&
           (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace zephyl::http
