// The yardstick for the whole-process benchmarks: the least a program can do to show what
// the game shows. It opens the same window (size, flags, hints), the Andika font, draws one
// line of text, presents once and logs when, then opens the mixer (falling back to the dummy
// driver like the game, and after the first frame like the game). Then it exits, or with --loop it
// goes on for SECONDS drawing SPRITES sprites (a soft 160 px ball, moving) and the text at 60
// frames a second the way the game's window loop does (sleeping the rest of each frame), and at the
// end prints the same frame-stats line as the game: CPU time per frame up to the flush, before the
// present.
//
//   bare_sdl FONT.ttf [WxH] [--renderer NAME] [--loop SECONDS] [--sprites N]
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// A ball with a soft edge, so drawing it blends like the game's pictures do.
SDL_Texture* ballTexture(SDL_Renderer* renderer, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = 240;
            p[1] = 120;
            p[2] = 90;
            p[3] = static_cast<Uint8>(std::clamp((r - d) * 255.f / 3.f, 0.f, 255.f));
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

long long unixMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: bare_sdl FONT.ttf [WxH] [--renderer NAME] [--loop SECONDS] "
                     "[--sprites N]\n");
        return 2;
    }
    int w = 1280, h = 720;
    std::string renderer;
    double loopSeconds = 0;
    int sprites = 60;
    for (int i = 2; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--renderer") == 0 && more) {
            renderer = argv[++i];
        } else if (std::strcmp(argv[i], "--loop") == 0 && more) {
            loopSeconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--sprites") == 0 && more) {
            sprites = std::atoi(argv[++i]);
        } else if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2) {
            std::fprintf(stderr, "bare_sdl: what is '%s'?\n", argv[i]);
            return 2;
        }
    }

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    if (renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Word Pets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    const char* rendererName = info.name ? info.name : "unknown";
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    if (!font) {
        std::fprintf(stderr, "bare_sdl: %s\n", TTF_GetError());
        return 1;
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Word Pets", SDL_Color{40, 40, 40, 255});
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, text);
    const SDL_Rect textAt{(w - text->w) / 2, (h - text->h) / 2, text->w, text->h};

    SDL_SetRenderDrawColor(r, 140, 204, 242, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, tex, nullptr, &textAt);
    SDL_RenderPresent(r);
    std::fprintf(stderr, "frame-stats: first frame (unix_us=%lld) renderer=%s\n", unixMicros(),
                 rendererName);
    // The sound device opens after the first frame, as the game's window does.
    if (!openMixer()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openMixer()) std::fprintf(stderr, "bare_sdl: no mixer: %s\n", SDL_GetError());
    }

    if (loopSeconds > 0) {
        using clock = std::chrono::steady_clock;
        constexpr double kFrame = 1.0 / 60.0;
        constexpr int kBall = 160;
        SDL_Texture* ball = ballTexture(r, kBall);
        std::vector<double> ms;
        const auto start = clock::now();
        bool running = true;
        while (running) {
            const auto frameStart = clock::now();
            const double t = std::chrono::duration<double>(frameStart - start).count();
            if (t >= loopSeconds) break;
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = false;
            SDL_RenderClear(r);
            for (int i = 0; i < sprites; ++i) {
                const float x =
                    float(std::fmod(i * 97.0 + t * (40 + i), double(w + kBall))) - kBall;
                const float y = float(h * 0.5 + std::sin(t + i) * h * 0.4) - kBall * 0.5f;
                const SDL_FRect at{x, y, float(kBall), float(kBall)};
                SDL_RenderCopyF(r, ball, nullptr, &at);
            }
            SDL_RenderCopy(r, tex, nullptr, &textAt);
            SDL_RenderFlush(r);
            ms.push_back(
                std::chrono::duration<double, std::milli>(clock::now() - frameStart).count());
            SDL_RenderPresent(r);
            const double spent = std::chrono::duration<double>(clock::now() - frameStart).count();
            if (spent < kFrame * 0.9)
                std::this_thread::sleep_for(std::chrono::duration<double>(kFrame - spent));
        }
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) {
            return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))];
        };
        std::fprintf(stderr,
                     "frame-stats: count=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f renderer=%s\n",
                     ms.size(), at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back(), rendererName);
        if (ball) SDL_DestroyTexture(ball);
    }

    SDL_DestroyTexture(tex);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    Mix_CloseAudio();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
