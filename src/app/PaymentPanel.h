#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>

#include "app/DevServerCalls.h"

namespace zephyl {
struct Settings;
}
namespace zephyl::host {
class SimulatedHost;
}
namespace zephyl::render {
class FontLibrary;
}

namespace zephyl::app {

// The desktop shell's stand-in for the phone's payment apps: when the app hands the simulated
// host a payment, a sheet drawn over the window (by the shell, not by the app's views) shows
// the plan and amount of the order (as the development server placed it) and what was handed
// over, and offers to confirm or cancel. Confirming tells the development server's simulated
// payment provider to pay it; the sheet then says "支付成功" until the user closes it, as a payment
// app does, and a refusal stays on the sheet in one line. While the sheet is open it takes every
// click, as a payment app in front of ours would.
class PaymentPanel {
public:
    explicit PaymentPanel(render::FontLibrary& fonts) : fonts_(fonts) {}

    // Opens on the newest hand-off when the host got one since the last look, asking the
    // development server of `settings` what it is for; true when the sheet changed.
    bool Watch(const host::SimulatedHost& host, const Settings& settings);
    bool IsOpen() const { return shown_.has_value(); }
    // A click at window pixels (x, y); true when the sheet changed.
    bool Click(int x, int y, const Settings& settings);
    // The back key: closes the sheet as its cancel does; false when it was not open.
    bool Cancel();
    void Draw(SDL_Renderer* renderer, int width, int height);

private:
    struct Shown {
        std::string method;
        std::string argument;
        std::optional<OrderedPlan> plan;
        std::string problem;  // why the last confirmation did not pay
        bool paid = false;
    };

    int Text(SDL_Renderer* renderer, int pixels, const std::string& text, SDL_Color color, int x,
             int y, int wrapWidth);

    render::FontLibrary& fonts_;
    std::size_t seen_ = 0;
    std::optional<Shown> shown_;
    SDL_Rect confirm_{};
    SDL_Rect cancel_{};
};

}  // namespace zephyl::app
