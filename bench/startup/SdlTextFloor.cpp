// The yardstick of the start-up and memory figures: the least an SDL2 + SDL_ttf program does to
// show one line of the app's CJK font, opened the way the app opens it.
//   bench_sdl_text_floor window      a 450 × 800 window with the app's renderer flags, the line
//                                    drawn and presented, then events waited for until closed
//   bench_sdl_text_floor offscreen   the line drawn by a software renderer into memory
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kSimplifiedChineseFace = 2;
constexpr int kWidth = 450, kHeight = 800;

int Fail(const char* what) {
    std::fprintf(stderr, "bench_sdl_text_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

void DrawLine(SDL_Renderer* renderer, TTF_Font* font) {
    SDL_SetRenderDrawColor(renderer, 0xF6, 0xF6, 0xFB, 0xFF);
    SDL_RenderClear(renderer);
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Zephyl键盘 隐私政策", {0, 0, 0, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, line);
    const SDL_Rect where{40, 100, line->w, line->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(line);
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    if (window && SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init");
    if (TTF_Init() != 0) return Fail("TTF_Init");
    TTF_Font* font = TTF_OpenFontIndex(kFont, 17, kSimplifiedChineseFace);
    if (!font) return Fail("TTF_OpenFontIndex");

    if (!window) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        if (!renderer) return Fail("software renderer");
        DrawLine(renderer, font);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    } else {
        SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         kWidth, kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!w) return Fail("SDL_CreateWindow");
        SDL_Renderer* renderer =
            SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return Fail("SDL_CreateRenderer");
        DrawLine(renderer, font);
        SDL_RenderPresent(renderer);
        for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(w);
        SDL_Quit();
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}
