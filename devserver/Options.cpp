/*
 * Turns the command line into an Options value, or throws OptionsError with a line for the user.
 * ParseOptions walks the arguments once, letting options that need a value consume the next
 * argument, and fills in the default data folder at the end. A repeated option overwrites its
 * earlier value.
 */
#include "Options.h"

#include <charconv>
#include <optional>

#include "platform/prefs/PrivateFiles.h"

namespace zephyl::devserver {
namespace {

void ParseListen(const std::string& value, Options& options) {
    // The last colon separates the port, so ":8080" has an empty host and is refused by the
    // loopback check.
    const std::size_t colon = value.rfind(':');
    if (colon == std::string::npos)
        throw OptionsError("--listen wants HOST:PORT, got '" + value + "'");
    const std::string host = value.substr(0, colon);
    if (host != "127.0.0.1" && host != "localhost")
        throw OptionsError(
            "--listen: the server listens on loopback only (127.0.0.1 or localhost)");
    const std::string port = value.substr(colon + 1);
    int number = -1;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is no digit, so the end check refuses "80x". An
    // empty port or one too large for an int sets the error, and 70000 parses but fails the range
    // check.
    if (error != std::errc() || end != port.data() + port.size() || number < 0 || number > 65535)
        throw OptionsError("--listen: '" + port + "' is not a port number (0 to 65535)");
    // "localhost" is stored as the numeric address too, so binding does not depend on name
    // resolution.
    options.host = "127.0.0.1";
    options.port = number;
}

}  // namespace

const char* const kUsage =
    "usage: zephyl-devserver [--listen 127.0.0.1:PORT] [--data-dir DIR] [--write-settings FILE] "
    "[--http] [--chat-service URL]\n"
    "  --listen 127.0.0.1:PORT  loopback address to serve on; port 0 picks a free one (default)\n"
    "  --data-dir DIR           keys, certificate and state (default "
    "$XDG_DATA_HOME/zephyl-devserver)\n"
    "  --write-settings FILE    write the app's settings for this server to FILE\n"
    "  --http                   plain HTTP instead of HTTPS\n"
    "  --chat-service URL       answer chat completions by posting them to URL instead of the\n"
    "                           built-in reply generator\n";

std::filesystem::path DefaultDataDir() {
    if (std::optional<std::filesystem::path> dir = prefs::DefaultDataDirectory("zephyl-devserver"))
        return *dir;
    throw OptionsError("--data-dir is needed: neither XDG_DATA_HOME nor HOME is set");
}

Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Advances the loop's index past the value: for "--data-dir /x --http", i goes from 0 to 1
        // here and the loop continues at 2. The next argument is taken as it is, even if it begins
        // with dashes.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw OptionsError(name + " needs a value");
            return arguments[++i];
        };
        if (name == "--listen") {
            ParseListen(value(), options);
        } else if (name == "--data-dir") {
            options.dataDir = value();
        } else if (name == "--write-settings") {
            options.settingsFile = value();
        } else if (name == "--chat-service") {
            options.chatService = value();
            if (!options.chatService.starts_with("http://") &&
                !options.chatService.starts_with("https://"))
                throw OptionsError("--chat-service wants an http:// or https:// address, got '" +
                                   options.chatService + "'");
        } else if (name == "--http") {
            options.plainHttp = true;
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else {
            throw OptionsError("unknown option '" + name + "' (see --help)");
        }
    }
    // Looked up only when needed, because DefaultDataDir throws without a home folder and --help
    // must work there too.
    if (options.dataDir.empty() && !options.help) options.dataDir = DefaultDataDir();
    return options;
}

}  // namespace zephyl::devserver
