#include "engine/platform/SystemFonts.h"

#include <filesystem>

#if WORDPETS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace wp {

std::optional<SystemFont> SystemFonts::match(const std::string& pattern) {
#if WORDPETS_FONTCONFIG
    // A configuration of its own, let go after the match: fontconfig's process-wide one is
    // never freed (a leak to the sanitizers), and a font is looked up once or twice a run.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!want) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* got = FcFontMatch(config, want, &result);
    FcPatternDestroy(want);
    if (!got) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    std::optional<SystemFont> found;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    std::error_code ec;
    if (FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch &&
        std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), ec)) {
        SystemFont f;
        f.file = reinterpret_cast<const char*>(file);
        if (FcPatternGetString(got, FC_FAMILY, 0, &family) == FcResultMatch)
            f.family = reinterpret_cast<const char*>(family);
        FcPatternGetInteger(got, FC_WEIGHT, 0, &weight);
        f.bold = weight >= FC_WEIGHT_BOLD;
        found = std::move(f);
    }
    FcPatternDestroy(got);
    FcConfigDestroy(config);
    return found;
#else
    (void)pattern;
    return std::nullopt;
#endif
}

}  // namespace wp
