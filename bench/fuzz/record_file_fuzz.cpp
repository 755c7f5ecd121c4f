// The record file reader on any file: the player data and the sticker book records.
#include "FuzzInput.h"
#include "app/PlayerData.h"
#include "engine/store/RecordFile.h"
#include "rewards/StickerData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto text = wp::fuzz::bytes(data, size);
    {
        const auto path = wp::fuzz::freshFile("player.json", text);
        if (auto record = wp::RecordFile::load<wp::PlayerData>(path))
            wp::RecordFile::save(path, *record);
    }
    {
        const auto path = wp::fuzz::freshFile("stickers.json", text);
        if (auto record = wp::RecordFile::load<wp::StickerData>(path))
            wp::RecordFile::save(path, *record);
    }
    return 0;
}
