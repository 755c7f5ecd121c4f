#pragma once
// Which SDL renderer draws the window. SDL prefers OpenGL; on a machine without a GPU that
// OpenGL is Mesa's software rasteriser (llvmpipe, softpipe), which costs more CPU and memory
// than SDL's own software renderer doing the same work, so then the software renderer is
// used instead. On a Linux desktop without any GPU device node OpenGL can only be software,
// so it is not even tried (trying loads Mesa's rasteriser, which then stays in memory).
// `--renderer NAME` forces one of SDL's drivers by name.
#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>

namespace wp {

class RendererChoice {
  public:
    struct Result {
        SDL_Renderer* renderer = nullptr;
        std::string name;  // the SDL driver that runs ("software", "opengl", ...)
        std::string why;   // one line for the log
    };

    // Makes the window's renderer: `wanted` by name when given (a name SDL does not know is
    // logged and the usual choice made), else OpenGL unless it rasterises in software. When
    // OpenGL is turned down the window is made anew with `makeWindow` (SDL lets go of the
    // OpenGL libraries only with the last OpenGL window), so `window` may change.
    static Result open(SDL_Window*& window, const std::string& wanted,
                       const std::function<SDL_Window*()>& makeWindow);

    // False on a Linux desktop with no GPU device node (/dev/dri, /dev/nvidia0); true
    // elsewhere (phones, other systems), where OpenGL is the GPU.
    static bool mayHaveGpu();

    // True for the GL_RENDERER string of an OpenGL that draws on the CPU.
    static bool isSoftwareRasteriser(std::string_view glRenderer);
};

}  // namespace wp
