#include "platform/render/SdlClipboard.h"

#include <SDL.h>

namespace zephyl::render {

namespace {

// SDL hands out a copy that the caller frees; an empty one when nothing is there.
std::string Taken(char* text) {
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace

std::string SdlClipboard::Text() { return Taken(SDL_GetClipboardText()); }

void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

std::string SdlClipboard::PrimarySelection() { return Taken(SDL_GetPrimarySelectionText()); }

void SdlClipboard::SetPrimarySelection(const std::string& text) {
    SDL_SetPrimarySelectionText(text.c_str());
}

}  // namespace zephyl::render
