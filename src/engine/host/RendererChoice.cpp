/*
 * Opens the SDL renderer for a window by trying candidates in turn, and reports which one runs and
 * why. A driver asked for by name comes first, then software where no GPU device is found, then
 * SDL's own choice, and software again if nothing else opened. An OpenGL renderer that SDL chose
 * is judged by its GL_RENDERER string, which can be read only once that renderer exists. The
 * caller must look at its window pointer again afterwards, and must expect a null renderer when
 * the last attempt fails too.
 */
#include "engine/host/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"

namespace wp {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string lower(std::string_view s) {
    std::string out(s);
    // Goes through unsigned char because tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Accepts null, so it can be called straight after a failed create and gives an empty name.
std::string driverName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0 && info.name) return info.name;
    return "";
}

// Ignores case, so "OpenGL" finds "opengl". The caller must test for -1, since SDL_CreateRenderer
// takes that index to mean any driver that fits.
int driverIndex(const std::string& name) {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && lower(info.name) == lower(name))
            return i;
    }
    return -1;
}

// The GL_RENDERER string of the OpenGL context a GL renderer just made current.
std::string glRendererString() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so this code needs no link to an OpenGL library. A missing function
    // and a null string both end as empty text.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

SDL_Renderer* software(SDL_Window* window) {
    // Without this SDL may put the software renderer's frames through OpenGL as well.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool RendererChoice::mayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    // With the error code, a missing /dev/dri gives an empty range instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    return true;
#endif
}

// Looks for the names anywhere in the text, in any case. Empty text gives false, so a renderer
// that cannot be identified is kept.
bool RendererChoice::isSoftwareRasteriser(std::string_view glRenderer) {
    const std::string s = lower(glRenderer);
    return s.find("llvmpipe") != std::string::npos || s.find("softpipe") != std::string::npos ||
           s.find("software rasterizer") != std::string::npos ||
           s.find("swrast") != std::string::npos;
}

RendererChoice::Result RendererChoice::open(SDL_Window*& window, const std::string& wanted,
                                            const std::function<SDL_Window*()>& makeWindow) {
    Result out;
    if (!wanted.empty()) {
        const int index = driverIndex(wanted);
        if (index < 0) {
            std::string known;
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info{};
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name)
                    known += std::string(known.empty() ? "" : ", ") + info.name;
            }
            Log::write("Host: no renderer called '" + wanted + "' (there are " + known +
                       "); choosing as usual");
        } else {
            // This path creates by index and does not go through software(), so it sets the hint
            // itself.
            if (lower(wanted) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            out.renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
            // A driver may refuse vsync; trying again without it still honours the name asked for.
            if (!out.renderer) out.renderer = SDL_CreateRenderer(window, index, 0);
            if (out.renderer) {
                out.name = driverName(out.renderer);
                out.why = "asked for with --renderer";
                return out;
            }
            Log::write("Host: the " + wanted + " renderer did not open (" + SDL_GetError() +
                       "); choosing as usual");
        }
    }
    if (!mayHaveGpu()) {
        out.renderer = software(window);
        out.name = driverName(out.renderer);
        out.why = "no GPU device, so OpenGL would be software too";
        // A failure here does not end the search; SDL's own choice is still tried.
        if (out.renderer) return out;
    }
    out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    out.name = driverName(out.renderer);
    // The prefix covers "opengles2" as well as "opengl".
    if (out.renderer && out.name.starts_with("opengl")) {
        const std::string gl = glRendererString();
        if (isSoftwareRasteriser(gl)) {
            SDL_DestroyRenderer(out.renderer);
            out.renderer = nullptr;
            // The new window is made before the old one goes, so if makeWindow returns null the
            // old window is still there to draw into.
            if (SDL_Window* fresh = makeWindow()) {
                SDL_DestroyWindow(window);
                window = fresh;
            }
            out.renderer = software(window);
            out.name = driverName(out.renderer);
            out.why = "OpenGL is " + gl + ", itself software";
            if (out.renderer) return out;
        } else {
            out.why = "OpenGL on " + (gl.empty() ? std::string("an unknown device") : gl);
        }
    }
    if (!out.renderer) {
        out.renderer = software(window);
        out.name = driverName(out.renderer);
        out.why = "no other renderer opened";
    }
    // No reason is set yet when SDL opened a driver outside the OpenGL family, such as Direct3D or
    // Metal.
    if (out.why.empty()) out.why = "SDL's first choice";
    return out;
}

}  // namespace wp
