/*
 * Turns the command-line words into a HostOptions value, or into one error message for the user.
 * The parser walks the words once, splits off a value written after '=', and matches the rest
 * against the known options. Numbers and sizes go through two small helpers that accept a text
 * only as a whole. Checks that involve two options wait until every word is read. The default
 * scene name is shared state: both the parser and the usage text read it when they are called.
 */
#include "engine/host/HostOptions.h"

#include <charconv>

#include "engine/platform/LocalClock.h"

namespace wp {

namespace {

// Succeeds only if the whole text is one number that fits T: "12a", " 12", "+12" and an empty text
// all fail. A failure can still have changed `out` ("12a" leaves 12 there), so callers must look
// at the result first.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first x, so "1024x768" gives 1024 and 768, while "10x20x30" fails because "20x30"
// is no number. The results go through a and b so that w and h keep their old values on any
// failure.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    if (!parseNumber(s.substr(0, x), a) || !parseNumber(s.substr(x + 1), b)) return false;
    // Large enough for any real screen, small enough that a typo cannot exhaust memory.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

// Returns a reference, so assigning to it changes the default for later calls of parse() and
// usage(); options already parsed keep their own copy.
std::string& HostOptions::defaultScene() {
    static std::string name = "Start";
    return name;
}

// The arguments must come without the program's name, since a word that is no option is an error.
// Parsing stops at the first mistake, with `error` set and no options returned; when an option is
// repeated, the last value wins.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    HostOptions o;
    o.scene = defaultScene();
    for (size_t i = 0; i < args.size(); ++i) {
        // "--size=WxH" is "--size WxH".
        std::string a = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". The value is
        // copied out before the resize cuts it from the name.
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        bool valueTaken = false;
        // Taking the next word also moves i past it, so the loop doesn't read the value as an
        // option. An inline value may be empty; options that can't accept that check for it
        // themselves.
        auto value = [&](std::string& out) {
            valueTaken = true;
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--control") {
            o.control = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(o.content)) return std::nullopt;
            // Host takes an empty content folder as none given and searches for one, so
            // "--content=" has to be refused here.
            if (o.content.empty()) {
                error = "--content needs a folder";
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return std::nullopt;
        } else if (a == "--services") {
            if (!value(o.services)) return std::nullopt;
            if (o.services.rfind("http://", 0) != 0 && o.services.rfind("https://", 0) != 0) {
                error = "--services wants an http or https address, not '" + o.services + "'";
                return std::nullopt;
            }
        } else if (a == "--microphone") {
            if (!value(o.microphone)) return std::nullopt;
            if (o.microphone.empty()) {
                error = "--microphone needs a WAV file";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size wants WxH in pixels (16 to 8192 each), not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!value(v)) return std::nullopt;
            std::int64_t ticks = 0;
            // Only a moment the game can show as a date: up to the end of the year 9999.
            if (!parseNumber(v, ticks) || ticks < 0 || ticks > LocalClock::kMaxTicks) {
                error = "--clock wants a whole number of ticks from 0 to " +
                        std::to_string(LocalClock::kMaxTicks) + " (the end of 9999), not '" + v +
                        "'";
                return std::nullopt;
            }
            o.clockTicks = ticks;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // Catches a switch given a value, such as "--headless=1": its branch never called value(),
        // so the flag is still false.
        if (inlineValue && !valueTaken) {
            error = a + " takes no value";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.control && !o.headless) {
        error = "--control needs --headless";
        return std::nullopt;
    }
    return o;
}

std::string HostOptions::usage() {
    return "usage: wordpets [options]\n"
           "  -h, --help          print these options and exit\n"
           "  --version           print the version and exit\n"
           "  --fullscreen        start in full screen\n"
           "  --size WxH          window (or off-screen) size in pixels, default 1280x720\n"
           "  --data-dir DIR      where settings and saves live\n"
           "  --content DIR       the built content tree\n"
           "  --services URL      base address of the outside services (adverts, ad\n"
           "                      configuration, network check, cross-promotion)\n"
           "  --scene NAME        the scene to start with (default " +
           defaultScene() +
           ")\n"
           "  --renderer NAME     the SDL render driver of the window (software, opengl,\n"
           "                      opengles2); by default OpenGL unless it is itself software\n"
           "  --headless --control  no window, no sound device, virtual time; commands on\n"
           "                      standard input, one JSON answer a line on standard output\n"
           "  --clock TICKS       start of the local clock (headless), for repeatable runs\n"
           "  --frame-stats       print frame-time figures at exit\n"
           "  --microphone FILE   a WAV file heard as the microphone (headless): each take is\n"
           "                      the file from its start\n"
           "Options take their value as the next word or after '=' (--size=1024x768).\n"
           "Keys in the window: F11 full screen, Escape back (or out of full screen), Ctrl+Q "
           "quit.\n";
}

}  // namespace wp
