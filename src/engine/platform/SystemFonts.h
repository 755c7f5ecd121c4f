#pragma once
// Fonts the system has, found through fontconfig the way other desktop programs find them,
// wherever the distribution puts its font files.
//
//   if (auto f = SystemFonts::match("Andika:bold")) ... f->file, f->family, f->bold
//
// A build without fontconfig (the browser) finds none.
#include <optional>
#include <string>

namespace wp {

struct SystemFont {
    std::string file;
    std::string family;
    bool bold = false;
};

class SystemFonts {
  public:
    // The installed face fontconfig picks for a pattern ("Andika:bold", "sans-serif:bold"),
    // whatever its family (fontconfig always offers its best substitute); nullopt when it
    // offers no file that exists.
    static std::optional<SystemFont> match(const std::string& pattern);
};

}  // namespace wp
