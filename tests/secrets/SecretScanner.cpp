/*
 * Finds secrets in two ways: by shape, which needs no prior knowledge, and by comparison with
 * values gathered beforehand from the server's log, the host files and the settings. Gathering
 * comes first and reads the raw files, so it still learns the values that are later taken out of a
 * text. Each text then has its deliberate content removed before it is searched. The functions
 * share no changing state: what is known travels in KnownSecrets.
 */
#include "SecretScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/json/Json.h"

namespace zephyl::testing_support {
namespace {

// Fields of the app's request and answer bodies that no log line has a reason to quote.
constexpr std::string_view kBodyFields[] = {
    "\"device_info\"", "\"captcha\"",   "\"sdk_token\"", "\"lang_style\"",
    "\"prompt_id\"",   "\"order_str\"", "\"myself\"",    "\"account_id\"",
};
// The length of the AES keys the development server hands out.
constexpr std::size_t kAesKeyLength = 32;
constexpr std::size_t kLongBase64 = 200;

// The cast matters for bytes above 0x7F: where char is signed they would reach std::isalnum as
// negative numbers, which is undefined.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsBase64(char c) { return IsAlnum(c) || c == '+' || c == '/' || c == '='; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A file that cannot be opened gives an empty text, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shape catches a credential that was never gathered; the known values catch one quoted
// without "Bearer " before it.
bool HasCredential(std::string_view text, const KnownSecrets& known) {
    static const std::regex bearer("Bearer [0-9a-fA-F]{16,}");
    if (std::regex_search(text.begin(), text.end(), bearer)) return true;
    return std::any_of(known.credentials.begin(), known.credentials.end(),
                       [&](const std::string& c) { return text.find(c) != std::string::npos; });
}

// A run of exactly the key's length of letters and digits, mixing upper case, lower case and
// digits as a random key does and as words and numbers do not.
bool HasAesKey(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (!IsBase64(text[at])) {
            ++at;
            continue;
        }
        // The run is measured in the wider Base64 alphabet before its length is compared, so 32
        // letters and digits inside a longer Base64 text, or touching '+', '/' or '=', are not
        // taken for a key.
        std::size_t end = at;
        while (end < text.size() && IsBase64(text[end])) ++end;
        const std::string_view run = text.substr(at, end - at);
        if (run.size() == kAesKeyLength && std::all_of(run.begin(), run.end(), IsAlnum) &&
            std::any_of(run.begin(), run.end(), [](char c) { return std::isupper(c) != 0; }) &&
            std::any_of(run.begin(), run.end(), [](char c) { return std::islower(c) != 0; }) &&
            std::any_of(run.begin(), run.end(), IsDigit))
            return true;
        // Going on behind the run tests each run once, and end is past at here, so the loop moves
        // forward.
        at = end;
    }
    return false;
}

// A character outside the alphabet, a line break included, restarts the count, so Base64 wrapped
// at 76 characters a line does not reach the limit.
bool HasLongBase64(std::string_view text) {
    std::size_t run = 0;
    for (char c : text) {
        run = IsBase64(c) ? run + 1 : 0;
        if (run >= kLongBase64) return true;
    }
    return false;
}

// The code on its own, not part of a longer number, and not a flow report's line number.
bool HasCode(std::string_view text, const std::string& code) {
    // A refused occurrence does not end the search, since a later one may stand alone: for the
    // code 1234, "51234 1234" is refused at index 1 and accepted at index 6.
    for (std::size_t at = text.find(code); at != std::string_view::npos;
         at = text.find(code, at + 1)) {
        const bool before = at > 0 && IsDigit(text[at - 1]);
        const bool after = at + code.size() < text.size() && IsDigit(text[at + code.size()]);
        // The test at >= 5 comes first because at - 5 would wrap around on an unsigned position.
        const bool lineNumber = at >= 5 && text.substr(at - 5, 5) == "line ";
        if (!before && !after && !lineNumber) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> SecretKindsIn(std::string_view text, const KnownSecrets& known) {
    std::vector<std::string> kinds;
    if (HasCredential(text, known)) kinds.emplace_back("a credential");
    if (text.find("-----BEGIN ") != std::string_view::npos) kinds.emplace_back("a PEM block");
    if (std::any_of(known.keyParts.begin(), known.keyParts.end(),
                    [&](const std::string& p) { return text.find(p) != std::string::npos; }))
        kinds.emplace_back("a private key");
    if (HasAesKey(text)) kinds.emplace_back("an AES key");
    if (std::any_of(known.smsCodes.begin(), known.smsCodes.end(),
                    [&](const std::string& code) { return HasCode(text, code); }))
        kinds.emplace_back("an SMS code");
    if (std::any_of(std::begin(kBodyFields), std::end(kBodyFields),
                    [&](std::string_view f) { return text.find(f) != std::string_view::npos; }))
        kinds.emplace_back("a request or answer body");
    if (HasLongBase64(text)) kinds.emplace_back("encrypted data or a key (a long Base64 run)");
    return kinds;
}

// The file name alone chooses what is removed, whatever folder it lies in; a text under another
// name comes back unchanged.
std::string WithoutWhatIsMeant(const std::filesystem::path& file, std::string text) {
    if (file.filename() == "server.log") {
        static const std::regex smsLine("SMS code for [0-9]+: [0-9]+\n");
        return std::regex_replace(text, smsLine, "");
    }
    if (file.filename() == "flow-output.log") {
        // A report line repeats the flow's own command, a sample body perhaps; only what follows
        // "->" on a failing line is the app's.
        static const std::regex passed("(^|\n)ok   line [0-9]+: [^\n]*");
        static const std::regex failed("(^|\n)FAIL line [0-9]+: [^\n]*? -> ");
        return std::regex_replace(std::regex_replace(text, passed, "$1"), failed, "$1");
    }
    if (file.filename() == "simulated-host.json") {
        // Only this exact member goes; the same credential elsewhere in the file stays to be
        // found.
        static const std::regex mirrored("\"Authorization\":\"Bearer [0-9a-fA-F]+\"");
        return std::regex_replace(text, mirrored, "");
    }
    return text;
}

KnownSecrets GatherKnownSecrets(const std::filesystem::path& serverLog,
                                const std::filesystem::path& settingsFile,
                                const std::vector<std::filesystem::path>& hostFiles) {
    KnownSecrets known;
    static const std::regex smsLine("SMS code for [0-9]+: ([0-9]+)");
    const std::string log = ReadText(serverLog);
    for (auto m = std::sregex_iterator(log.begin(), log.end(), smsLine);
         m != std::sregex_iterator(); ++m)
        known.smsCodes.push_back((*m)[1]);

    // Repeats are kept, so a credential found in two host files is listed twice.
    static const std::regex credential("Bearer ([0-9a-fA-F]{16,})");
    for (const std::filesystem::path& file : hostFiles) {
        const std::string text = ReadText(file);
        for (auto m = std::sregex_iterator(text.begin(), text.end(), credential);
             m != std::sregex_iterator(); ++m)
            known.credentials.push_back((*m)[1]);
    }

    const std::optional<json::Json> settings = json::Parse(ReadText(settingsFile));
    // The pointer leads into settings, which must outlive its use. Without a string under this
    // name, keyParts stays empty.
    const json::Json* key = settings ? json::Member(*settings, "RsaPrivateKeyPem") : nullptr;
    if (key && key->is_string()) {
        std::string pem = key->get<std::string>();
        // The Base64 between the markers, in slices that no other text shares by chance.
        const std::size_t begin = pem.find("-----", 5);
        const std::size_t end = pem.rfind("-----END");
        // In a text that opens with its BEGIN marker, the search from index 5 passes the leading
        // dashes and finds the closing ones, so the body starts at begin + 5. The last condition
        // keeps the length below from wrapping and the body from being empty.
        if (begin != std::string::npos && end != std::string::npos && end > begin + 5) {
            const std::string body = pem.substr(begin + 5, end - begin - 5);
            // A body of 600 characters gives slices at 0, 256 and 512; one shorter than 32 gives
            // none.
            for (std::size_t at = 0; at + 32 <= body.size(); at += 256)
                known.keyParts.push_back(body.substr(at, 32));
        }
    }
    return known;
}

}  // namespace zephyl::testing_support
