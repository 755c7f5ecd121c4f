// Store files far larger and deeper than a fuzz input: the input describes the file instead
// of being it. Byte 0 picks the store (preferences, saves, player data, stickers, progress),
// byte 1 the shape, bytes 2..5 a count (up to 16 Mi), and the rest is the body:
//   shape 0  the body repeated to `count` bytes (huge files)
//   shape 1  the body inside `count` levels of brackets (deep files)
//   shape 2  a valid file of the store holding the body `count` times as its list's records
//            (valid but huge records: words of the progress, stickers, values)
// The store is then opened and used as the game does; nothing may crash or hang, and a
// store that opens is held to its bounds.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "app/PlayerData.h"
#include "app/ProgressRecord.h"
#include "engine/platform/Platform.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/RecordFile.h"
#include "engine/store/SaveStore.h"
#include "rewards/StickerData.h"

namespace {

namespace fs = std::filesystem;

struct Store {
    const char* file;
    const char* head;  // a valid file up to its list, for shape 2
    const char* tail;
};

const Store kStores[] = {
    {wp::PreferenceStore::fileName,
     R"({"format": "wordpets-preferences", "version": 1, "values": {)", "}}"},
    {wp::SaveStore::fileName, R"({"format": "wordpets-savefile", "version": 1, "values": {)", "}}"},
    {"playerInfo.dat",
     R"({"format": "wordpets-record", "version": 1, "type": "PlayerData", )"
     R"("fields": {"list": [)",
     "]}}"},
    {"sticker.dat",
     R"({"format": "wordpets-record", "version": 1, "type": "StickerData", )"
     R"("fields": {"stickerList": [)",
     "]}}"},
    {"progress.dat",
     R"({"format": "wordpets-record", "version": 1, "type": "Progress", )"
     R"("fields": {"words": [)",
     R"(], "recent": [], "days": [], "lastDay": -1, "lastSecond": 0}})"},
};

std::string fileOf(const Store& store, int shape, std::size_t count, const std::string& body) {
    std::string out;
    if (shape == 0) {
        if (body.empty()) return std::string(count, ' ');
        out.reserve(count);
        while (out.size() < count) out += body.substr(0, count - out.size());
    } else if (shape == 1) {
        out = std::string(count, '[') + body + std::string(count, ']');
    } else {
        out = store.head;
        for (std::size_t i = 0; i < count && out.size() < (16u << 20); ++i)
            out += (i ? "," : "") + body;
        out += store.tail;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    if (size < 6) return 0;
    const Store& store = kStores[data[0] % std::size(kStores)];
    const int shape = data[1] % 3;
    const std::size_t count =
        std::min<std::size_t>((std::size_t(data[2]) << 24) | (std::size_t(data[3]) << 16) |
                                  (std::size_t(data[4]) << 8) | data[5],
                              16u << 20);
    const std::string body(wp::fuzz::bytes(data + 6, size - 6));

    // A folder of its own each time, so the progress record reads its file afresh.
    static int run = 0;
    const fs::path folder = wp::fuzz::scratch() / std::to_string(run++ % 2);
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    {
        const std::string text = fileOf(store, shape, count, body);
        std::ofstream(folder / store.file, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::string name = store.file;
    if (name == wp::PreferenceStore::fileName) {
        wp::PreferenceStore prefs(folder);
        prefs.setInt("level", prefs.getInt("level") + 1);
    } else if (name == wp::SaveStore::fileName) {
        wp::SaveStore saves(folder);
        saves.saveBool("Start", !saves.loadBool("Start"));
    } else if (name == "playerInfo.dat") {
        if (auto r = wp::RecordFile::load<wp::PlayerData>(folder / name))
            wp::RecordFile::save(folder / name, *r);
    } else if (name == "sticker.dat") {
        if (auto r = wp::RecordFile::load<wp::StickerData>(folder / name))
            wp::RecordFile::save(folder / name, *r);
    } else {
        wp::Platform::setDataFolder(folder.string());
        const wp::ProgressData& d = wp::ProgressRecord::data();
        if (d.words.size() > wp::ProgressRecord::kMaxWords ||
            d.recent.size() > wp::ProgressRecord::kMaxRecent)
            __builtin_trap();
        wp::ProgressRecord::answer("the", "fuzz", true, true);
        wp::ProgressRecord::minutesPerDay();
    }
    return 0;
}
