/*
 * Gathers facts about the machine once at construction and lets the host replace them later. The
 * clock, by contrast, is read on each call.
 */
#include "platform/engine/PlatformServices.h"

#include <sys/utsname.h>

#include <fstream>

#ifndef ZEPHYL_APP_VERSION
#error "ZEPHYL_APP_VERSION comes from the build"
#endif

namespace zephyl::engine {

namespace {

std::string DescribeOperatingSystem() {
    utsname info{};
    // A failed uname still yields a usable text, so callers never get an empty one from here.
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

std::string DescribeMachine() {
    utsname info{};
    if (uname(&info) != 0) return "desktop";
    return std::string("desktop ") + info.machine;
}

// The machine's own stable identifier; the same on every run of this machine.
std::string ReadMachineId() {
    // If the file can't be opened, getline leaves the string empty and the fallback below applies.
    // Machines without the file therefore all share one identifier.
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id.empty() ? "unknown-device" : id;
}

}  // namespace

PlatformServices::PlatformServices()
    : deviceModel_(DescribeMachine()),
      operatingSystem_(DescribeOperatingSystem()),
      deviceIdentifier_(ReadMachineId()),
      appVersion_(ZEPHYL_APP_VERSION) {}

std::chrono::system_clock::time_point PlatformServices::WallTime() const {
    // A set `wallTime_` takes the place of the system clock and does not advance by itself.
    return wallTime_ ? *wallTime_ : std::chrono::system_clock::now();
}

void PlatformServices::SetScreen(Vec2 size, Rect safeArea, ScreenOrientation orientation) {
    screenSize_ = size;
    safeArea_ = safeArea;
    orientation_ = orientation;
}

// Replaces all three values together; the app version stays as built.
void PlatformServices::SetDevice(std::string model, std::string operatingSystem,
                                 std::string identifier) {
    deviceModel_ = std::move(model);
    operatingSystem_ = std::move(operatingSystem);
    deviceIdentifier_ = std::move(identifier);
}

}  // namespace zephyl::engine
