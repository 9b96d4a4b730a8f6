/*
 * Sets the title through SDL, then on X11 replaces the legacy name property.
 */
#include "app/WindowTitle.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace zephyl::app {

void SetWindowTitle(SDL_Window* window, const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it is filled in before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    char* texts[] = {const_cast<char*>(title.c_str())};
    XTextProperty property{};
    // Only negative results are errors; a positive one counts characters that could not be
    // converted, and the property is still usable.
    if (Xutf8TextListToTextProperty(info.info.x11.display, texts, 1, XCompoundTextStyle,
                                    &property) < Success)
        return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &property);
    XFree(property.value);
    XFlush(info.info.x11.display);
#endif
}

}  // namespace zephyl::app
