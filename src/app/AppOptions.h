#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/PlatformServices.h"

namespace zephyl::app {

// The command line of the zephyl executable.
struct AppOptions {
    bool headless = false;
    bool help = false;
    bool flowHelp = false;             // --flow-help: the reference of the flow commands
    std::string flowFile;              // --flow FILE: the flow a headless run drives
    std::string dataDir;               // --data-dir DIR: where the app keeps its store
    std::string settingsFile;          // --settings FILE: the app's settings
    std::string assetsDir;             // --assets DIR: stored views and artwork
    std::string window = "450x800";    // --window WxH: the window's size in pixels
    std::string safeArea = "0,0,0,0";  // --safe-area L,T,R,B: insets of a simulated notch or bars
    std::string screenshotDir;         // --screenshot-dir DIR: one PNG per screen opened
    std::string fontFile;              // --font FILE: the UI font instead of the installed CJK one
    // --device-id ID: the device's identity instead of this machine's (see ParseOptions)
    std::string deviceId;
    // --sim-number DIGITS: the simulated phone's SIM number instead of 13800138000, so that runs
    // against one server can be users of their own
    std::string simNumber;
    // --show VIEW: a stored view put over the app at every start, for a development view such as
    // "DatePicker" that no screen opens
    std::string showView;
    // --platform android|editor|linux: what the app runs as (see AppRuntime)
    std::string platform = "android";
};

// The smallest window: there the 1080 × 1920 canvas is drawn at 600 / 1920 of its size, so the
// smallest text of the stored views (32 units) is still 10 pixels high.
inline constexpr int kMinimumWindowWidth = 338;
inline constexpr int kMinimumWindowHeight = 600;

// The window's size and the simulated safe-area insets, checked.
struct WindowGeometry {
    int width;
    int height;
    int insetLeft, insetTop, insetRight, insetBottom;

    // The screen, safe area and orientation the app sees.
    void ApplyTo(engine::PlatformServices& services) const;
};
// Throws std::invalid_argument naming the option for a malformed value or a window below the
// minimum.
WindowGeometry ParseWindowGeometry(const AppOptions& options);

// The platform of a --platform value; nothing for a name it does not know.
std::optional<engine::RuntimePlatform> PlatformNamed(std::string_view name);

// Options take their value as the next word or after '='. Throws
// std::invalid_argument with a one-line message for anything it cannot use.
//
// --device-id makes the app run as a device of its own, so that a server that remembers each
// device tells it from every other (the flows share one development server): it is the device
// identifier the engine reports, and the simulated host's Android ID, with "oaid-" + ID as its
// OAID. It takes 1 to 64 letters, digits, '.', '_' and '-'.
AppOptions ParseOptions(std::span<const std::string_view> args, std::string defaultAssetsDir);

std::string Usage();

}  // namespace zephyl::app
