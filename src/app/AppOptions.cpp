/*
 * Turns the command line into an AppOptions, and its window texts into numbers the engine can use.
 * ParseOptions matches words against flags and a table of value options, then checks the
 * combinations and the platform, device and SIM values. The window and safe-area texts are left
 * unread until ParseWindowGeometry, and WindowGeometry::ApplyTo passes the result to the engine's
 * services. Input that cannot be used ends in std::invalid_argument with a message that names the
 * option.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/PlatformServices.h"

namespace zephyl::app {

namespace {

// Pairs an option's name with the member it fills, so that the parser stores a value without a
// branch per option.
struct ValueOption {
    std::string_view name;
    std::string AppOptions::*field;
};

// An option that takes a value needs a row here and a string member in AppOptions. A format of its
// own is checked after the parse loop or in ParseWindowGeometry.
constexpr ValueOption kValueOptions[] = {
    {"--flow", &AppOptions::flowFile},
    {"--data-dir", &AppOptions::dataDir},
    {"--settings", &AppOptions::settingsFile},
    {"--assets", &AppOptions::assetsDir},
    {"--window", &AppOptions::window},
    {"--safe-area", &AppOptions::safeArea},
    {"--screenshot-dir", &AppOptions::screenshotDir},
    {"--font", &AppOptions::fontFile},
    {"--platform", &AppOptions::platform},
    {"--device-id", &AppOptions::deviceId},
    {"--sim-number", &AppOptions::simNumber},
    {"--show", &AppOptions::showView},
};

constexpr std::size_t kMaxDeviceIdLength = 64;

// Whole numbers from `min` to 100000 separated by `separator`, exactly `count` of them.
std::vector<int> ParseNumbers(std::string_view option, std::string_view text, char separator,
                              std::size_t count, int min) {
    // Cuts the text at each separator. For "450x800" with 'x', the first part is "450" and the
    // search resumes at index 4; no separator follows, so "800" is the last part and two numbers
    // match a count of 2. Each way of failing breaks out to the one throw below.
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        const std::string_view part =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // from_chars skips no spaces and stops at the first character it cannot use, so comparing
        // `rest` with the part's end refuses "450px". A number too large for int comes back as an
        // error.
        int value = 0;
        const auto [rest, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || rest != part.data() + part.size() ||
            value < min || value > 100000)
            break;
        numbers.push_back(value);
        // The count is checked at the last part, so both "450" and "450x800x2" are refused for a
        // window.
        if (end == std::string_view::npos) {
            if (numbers.size() == count) return numbers;
            break;
        }
        start = end + 1;
    }
    throw std::invalid_argument(std::string(option) + " takes " + std::to_string(count) +
                                " whole numbers separated by '" + std::string(1, separator) +
                                "', not '" + std::string(text) + "'");
}

bool IsDeviceId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxDeviceIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) {
               // The parameter is unsigned char because isalnum is undefined for negative values,
               // which a plain char can hold for bytes outside ASCII.
               return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-';
           });
}

}  // namespace

// The match is exact, case included: "Android" gives nothing.
std::optional<engine::RuntimePlatform> PlatformNamed(std::string_view name) {
    using engine::RuntimePlatform;
    if (name == "android") return RuntimePlatform::Android;
    if (name == "editor") return RuntimePlatform::WindowsEditor;
    if (name == "linux") return RuntimePlatform::LinuxDesktop;
    return std::nullopt;
}

AppOptions ParseOptions(std::span<const std::string_view> args, std::string defaultAssetsDir) {
    AppOptions options;
    options.assetsDir = std::move(defaultAssetsDir);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Flags are compared as whole words, so "--headless=1" falls through to the table, is not
        // found there and is refused as unknown.
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--flow-help") {
            options.flowHelp = true;
            continue;
        }
        // Without '=' find gives npos, and the name is the whole word.
        const std::string_view name = arg.substr(0, arg.find('='));
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : kValueOptions)
            if (candidate.name == name) option = &candidate;
        if (!option) throw std::invalid_argument("unknown option '" + std::string(arg) + "'");
        // "--window=450x800" has a name of 8 characters, so its value starts at index 9. Without
        // '=' the next word is taken whatever it looks like, even if it begins with "--", and ++i
        // keeps the loop from reading it again as an option.
        std::string_view value;
        if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        // Catches "--flow=" as well as a "--flow" that ends the line. An empty member can
        // therefore mean "not given" in the checks below.
        if (value.empty()) throw std::invalid_argument(std::string(name) + " needs a value");
        // An option given twice keeps its last value.
        options.*(option->field) = std::string(value);
    }
    // The two help flags lift the need for a flow file, since no flow has to run to print a text.
    if (!options.help && !options.flowHelp && options.headless && options.flowFile.empty())
        throw std::invalid_argument("--headless needs --flow FILE");
    if (!options.flowFile.empty() && !options.headless)
        throw std::invalid_argument("--flow runs only with --headless");
    if (!PlatformNamed(options.platform))
        throw std::invalid_argument("--platform must be android, editor or linux, not '" +
                                    options.platform + "'");
    if (!options.deviceId.empty() && !IsDeviceId(options.deviceId))
        throw std::invalid_argument("--device-id takes 1 to " + std::to_string(kMaxDeviceIdLength) +
                                    " letters, digits, '.', '_' and '-', not '" + options.deviceId +
                                    "'");
    // The digits are compared with '0' to '9' directly, so the locale has no say.
    if (!options.simNumber.empty() &&
        (options.simNumber.size() != 11 ||
         !std::all_of(options.simNumber.begin(), options.simNumber.end(),
                      [](char c) { return c >= '0' && c <= '9'; })))
        throw std::invalid_argument("--sim-number takes a phone number of 11 digits, not '" +
                                    options.simNumber + "'");
    return options;
}

// The minimum of 1 for each side is just a first sieve; the readable minimum is checked next.
// Insets may be 0.
WindowGeometry ParseWindowGeometry(const AppOptions& options) {
    const std::vector<int> size = ParseNumbers("--window", options.window, 'x', 2, 1);
    if (size[0] < kMinimumWindowWidth || size[1] < kMinimumWindowHeight)
        throw std::invalid_argument("--window must be at least " +
                                    std::to_string(kMinimumWindowWidth) + "x" +
                                    std::to_string(kMinimumWindowHeight) +
                                    " for the text to stay readable, not " + options.window);
    const std::vector<int> insets = ParseNumbers("--safe-area", options.safeArea, ',', 4, 0);
    // The insets come as left, top, right, bottom, so indices 0 and 2 narrow the width and 1 and 3
    // the height. In a window 450 wide, 200 and 250 are refused because at least one pixel must
    // remain.
    if (insets[0] + insets[2] >= size[0] || insets[1] + insets[3] >= size[1])
        throw std::invalid_argument("--safe-area leaves nothing of the " + options.window +
                                    " window");
    // The order must follow WindowGeometry's declaration: width, height, then left, top, right,
    // bottom.
    return {size[0], size[1], insets[0], insets[1], insets[2], insets[3]};
}

// The safe rectangle starts from the left and bottom insets, as y is measured from the bottom
// edge. A 450x800 window with insets 0,40,0,20 gives x 0, y 20, width 450 and height 740. A square
// window counts as portrait.
void WindowGeometry::ApplyTo(engine::PlatformServices& services) const {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    const engine::Rect safe{static_cast<float>(insetLeft), static_cast<float>(insetBottom),
                            w - static_cast<float>(insetLeft + insetRight),
                            h - static_cast<float>(insetTop + insetBottom)};
    services.SetScreen({w, h}, safe,
                       height >= width ? engine::ScreenOrientation::Portrait
                                       : engine::ScreenOrientation::LandscapeLeft);
}

std::string Usage() {
    return "usage: zephyl [--headless --flow FILE] [--settings FILE] [--data-dir DIR]\n"
           "              [--platform NAME] [--window WxH] [--safe-area L,T,R,B]\n"
           "              [--screenshot-dir DIR] [--font FILE] [--assets DIR]\n"
           "              [--device-id ID] [--sim-number DIGITS] [--show VIEW]\n"
           "  (without --headless: the app in a window)\n"
           "  --headless        run without a window, 1/60 s of virtual time a frame\n"
           "  --flow FILE       the flow to run; exit status 0 passed, 1 failed, 2 unusable\n"
           "  --flow-help       prints the reference of the flow commands (docs/flows.md)\n"
           "  --settings FILE   the app's settings (server address and keys); without it a\n"
           "                    headless run has the UI toolkit only, for views made for tests\n"
           "  --data-dir DIR    where the app keeps its store and the simulated host its state\n"
           "                    (default: $XDG_DATA_HOME/zephyl, else ~/.local/share/zephyl)\n"
           "  --platform NAME   android (default; the simulated Android host), editor (the\n"
           "                    development editor: no host) or linux (the desktop build with\n"
           "                    the simulated host)\n"
           "  --window WxH      the window's (and screenshots') size in pixels (default 450x800)\n"
           "  --safe-area L,T,R,B  simulated insets of notches and system bars, in pixels\n"
           "  --screenshot-dir DIR  writes one PNG of each screen as it opens\n"
           "  --font FILE       the UI font (default: Noto Sans CJK SC of fonts-noto-cjk)\n"
           "  --assets DIR      stored views and artwork (default: the source tree's assets)\n"
           "  --device-id ID    run as a device of its own: ID is its identifier and the "
           "simulated\n"
           "                    host's Android ID, oaid-ID its OAID (a server tells devices "
           "apart)\n"
           "  --sim-number DIGITS  the simulated SIM's phone number (default 13800138000)\n"
           "  --show VIEW       puts the stored view VIEW over the app (a development view such "
           "as\n"
           "                    DatePicker, which no screen opens)\n";
}

}  // namespace zephyl::app
