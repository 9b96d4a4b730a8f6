#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Clipboard.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/LoopWake.h"

namespace zephyl::engine {

enum class RuntimePlatform { Android, WindowsEditor, LinuxDesktop };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the app may ask of the device it runs on. The shell, the headless
// runner and tests fill it in; app code only reads it (and asks to quit).
class PlatformServices {
public:
    PlatformServices();

    Vec2 ScreenSize() const { return screenSize_; }
    // The part of the screen not covered by notches or system bars, in pixels
    // from the bottom-left corner.
    Rect SafeArea() const { return safeArea_; }
    ScreenOrientation Orientation() const { return orientation_; }
    const std::string& DeviceModel() const { return deviceModel_; }
    const std::string& OperatingSystem() const { return operatingSystem_; }
    const std::string& DeviceIdentifier() const { return deviceIdentifier_; }
    const std::string& AppVersion() const { return appVersion_; }
    RuntimePlatform Platform() const { return platform_; }
    // The wall clock, for dates and expiry times (frame time is the engine's own and never
    // reads it): the system's, until SetWallTime stops it at an instant, which tests do so that
    // every reading is known.
    std::chrono::system_clock::time_point WallTime() const;

    void SetScreen(Vec2 size, Rect safeArea, ScreenOrientation orientation);
    void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
    void SetDevice(std::string model, std::string operatingSystem, std::string identifier);
    void SetWallTime(std::chrono::system_clock::time_point instant) { wallTime_ = instant; }

    // In memory until the shell puts the desktop's clipboard in its place.
    Clipboard& GetClipboard() { return *clipboard_; }
    void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }

    // How another thread wakes the loop that steps this engine (see LoopWake).
    const std::shared_ptr<LoopWake>& LoopWaker() const { return loopWake_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    Vec2 screenSize_{1080, 1920};
    Rect safeArea_{0, 0, 1080, 1920};
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::string deviceModel_;
    std::string operatingSystem_;
    std::string deviceIdentifier_;
    std::string appVersion_;
    RuntimePlatform platform_ = RuntimePlatform::Android;
    std::optional<std::chrono::system_clock::time_point> wallTime_;
    bool quitRequested_ = false;
    std::shared_ptr<LoopWake> loopWake_ = std::make_shared<LoopWake>();
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<MemoryClipboard>();
};

}  // namespace zephyl::engine
