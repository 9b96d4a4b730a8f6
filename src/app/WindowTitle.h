#pragma once

#include <string>

struct SDL_Window;

namespace zephyl::app {

// Sets the window's title. On X11 the legacy WM_NAME is written as compound text too, which every
// window manager and tool reads correctly, where SDL leaves UTF-8 bytes that older readers take
// for Latin-1 ("ZephylÃ©..."); _NET_WM_NAME stays SDL's UTF-8.
void SetWindowTitle(SDL_Window* window, const std::string& title);

}  // namespace zephyl::app
