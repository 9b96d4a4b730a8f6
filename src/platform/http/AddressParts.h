#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephyl::http {

// An address as libcurl reads it when a request is sent there, so a check made on these parts
// holds for the host the request really connects to.
struct AddressParts {
    std::string scheme;        // lower case
    std::string host;          // an IPv6 literal keeps its brackets
    std::optional<long> port;  // as written (0 included); nothing when the address has none
    bool userInfo = false;     // a name, password or login options before the host
    std::string path;          // "/" when the address has none
    bool queryOrFragment = false;

    // https, or plain http to a loopback host: nothing that can be read on the way leaves the
    // machine unencrypted.
    bool SecureOrLoopback() const;
};

// Nothing when libcurl cannot read the address (blanks, control characters, a scheme it cannot
// speak) or it names no host.
std::optional<AddressParts> ReadAddress(const std::string& url);

// True when libcurl refuses `url` for its port: not a decimal number from 0 to 65535.
bool HasUnreadablePort(const std::string& url);

// `reference` (a redirect's Location: an address, or a path on `base`'s origin) resolved
// against `base`, as a browser follows it; nothing when either cannot be read.
std::optional<std::string> ResolveAddress(const std::string& base, const std::string& reference);

// localhost, 127.0.0.0/8 or [::1].
bool IsLoopbackHost(std::string_view host);

// Whether libcurl reads `url` as an address on a loopback host. Reads the host alone, as every
// request asks it: ReadAddress takes each part apart, several times the cost.
bool HasLoopbackHost(const std::string& url);

}  // namespace zephyl::http
