// The list of the children (children.json) as any file could hold it, and any bytes typed as
// a name: the list opens within what the game uses, a child added to it is still there at
// the next start, and a cleaned name is valid, short and free of control characters.
#include "FuzzInput.h"
#include "app/ChildProfiles.h"
#include "engine/store/Stores.h"

namespace {

using wp::ChildProfiles;

// Code points of valid UTF-8, or -1 for anything else.
long codePoints(std::string_view s) {
    long n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (b >= 0x80 && b < 0xC2) return -1;
        if (i + len > s.size()) return -1;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return -1;
        i += len;
    }
    return n;
}

void checkName(std::string_view typed) {
    const ChildProfiles::Name name = ChildProfiles::cleanName(typed);
    const long n = codePoints(name.text);
    if (n < 0 || n > long(ChildProfiles::kMaxNameLength)) __builtin_trap();
    for (unsigned char c : name.text)
        if (c < 0x20 || c == 0x7F) __builtin_trap();
    if (ChildProfiles::cleanName(name.text).text != name.text) __builtin_trap();
}

void checkList() {
    const int n = ChildProfiles::count();
    if (n < 1 || n > ChildProfiles::kMaxChildren) __builtin_trap();
    if (ChildProfiles::current() < 0 || ChildProfiles::current() >= n) __builtin_trap();
    for (const ChildProfiles::Child& c : ChildProfiles::children()) {
        if (c.colour < 0 || c.colour >= ChildProfiles::kColours) __builtin_trap();
        if (ChildProfiles::cleanName(c.name).text != c.name) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto text = wp::fuzz::bytes(data, size);
    checkName(text);

    wp::fuzz::freshFile(ChildProfiles::fileName, text);
    wp::Stores::init(wp::fuzz::scratch());
    ChildProfiles::open();
    checkList();
    const int before = ChildProfiles::count();
    const bool added = ChildProfiles::add("Sam", 2).has_value();
    ChildProfiles::open();
    checkList();
    if (ChildProfiles::count() != before + (added ? 1 : 0)) __builtin_trap();
    wp::Stores::init({});
    return 0;
}
