#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zephyl::engine {
class Engine;
}

namespace zephyl::app {

class AppFlowSession;
class ScreenRenderer;

// A new user's road through the sign-in to the home page, the shop offered over it.
extern const char* const kSignedIn;

struct Screen {
    const char* name;
    bool signedIn;      // whether the road above comes first
    const char* steps;  // then these, ending on the screen; "@DEVICE@" stands for the device id
};

// The app on a screen, brought up by a flow run as the headless runner runs one against the
// development server whose settings file ZEPHYL_BENCH_SETTINGS names (bench/run starts one), in
// a data folder of its own that goes with it, signed in (where the road does) as a device the
// server has not seen; drawn by the software renderer into a 450 × 800 offscreen target, as
// screenshots are drawn.
class ScreenOnShow {
public:
    explicit ScreenOnShow(const Screen& screen);
    ~ScreenOnShow();
    ScreenOnShow(const ScreenOnShow&) = delete;
    ScreenOnShow& operator=(const ScreenOnShow&) = delete;

    // More of the flow; throws std::runtime_error with its report when a command fails.
    void Run(std::string_view steps);
    void Draw();
    engine::Engine& Engine();
    const std::string& Device() const { return device_; }

private:
    std::string device_;
    std::filesystem::path dataDir_;
    std::unique_ptr<AppFlowSession> session_;
    std::unique_ptr<ScreenRenderer> renderer_;
};

}  // namespace zephyl::app
