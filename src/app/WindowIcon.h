#pragma once

#include <string>

struct SDL_Window;

namespace zephyl::app {

// The app's own icon (icon/zephyl.png under the assets folder) on the window. The window keeps
// the desktop's default icon and the answer names the problem (empty once the icon is set) when the
// picture is missing or unreadable; nothing else depends on it.
std::string SetWindowIcon(SDL_Window* window, const std::string& assetsDir);

}  // namespace zephyl::app
