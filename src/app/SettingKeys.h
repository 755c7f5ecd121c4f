#pragma once
// Every key of the preference store and the save-file store, and the player-data file name.
// Readers and writers name these constants; an absent key reads as 0 (integers) or "".
#include <string_view>

namespace wp::key {

// Preference store.
inline constexpr std::string_view Level = "level";  // word level 0..5, 6 the family's words
inline constexpr std::string_view Music = "music";  // 0 music on, 1 music off
inline constexpr std::string_view Pet = "pet";      // pet number 1..4; nothing writes it
inline constexpr std::string_view Board1 = "board1";
inline constexpr std::string_view Board2 = "board2";
inline constexpr std::string_view Board3 = "board3";
inline constexpr std::string_view Board4 = "board4";
// How many stickers the child has earned (one each high five).
inline constexpr std::string_view Stickers = "stickers";
// How many pages the sticker book has beyond its first (one more each high five once every
// sticker is earned).
inline constexpr std::string_view StickerPages = "stickerPages";
// The grown-ups' volumes, in percent (0..100; absent: 100).
inline constexpr std::string_view MusicVolume = "musicVolume";
inline constexpr std::string_view VoiceVolume = "voiceVolume";
inline constexpr std::string_view EffectsVolume = "effectsVolume";
// 1 once a grown-up has switched the adverts off.
inline constexpr std::string_view AdvertsOff = "advertsOff";
// 1 once a grown-up has switched the family's recordings off (they are kept).
inline constexpr std::string_view MyVoiceOff = "myVoiceOff";
// Whose the Voice tab's new recordings are with more than one child: absent or 0 every
// child's (the family's folder), 1 the playing child's alone.
inline constexpr std::string_view VoiceForChild = "voiceForChild";
// Play with one switch: 1 scanning on; its pace in tenths of a second (10..40; absent: 15).
inline constexpr std::string_view Scanning = "scanning";
inline constexpr std::string_view ScanTenths = "scanTenths";
// 1 in calm mode: less motion on the screen.
inline constexpr std::string_view Calm = "calm";
// The grown-ups' practice switch: absent or 1, the question words follow what the child
// knows (WordMastery); 0, a plain random draw.
inline constexpr std::string_view Practice = "practice";
// Version text of the last downloaded remote file (ad configuration, cross-promotion).
inline constexpr std::string_view JsonVersion = "jsonversion";

// Save-file store.
inline constexpr std::string_view Start = "Start";  // present once the app has been launched
inline constexpr std::string_view CurrentCharacter = "currentCharacter";  // pet 0..3
// Present while the first run of a child in a family of several waits for their pet.
inline constexpr std::string_view PetToChoose = "PetToChoose";

// The player-data record, in the data folder.
inline constexpr std::string_view PlayerInfoFile = "playerInfo.dat";
// The placed stickers, in the data folder.
inline constexpr std::string_view StickerFile = "sticker.dat";
// The placed stickers of page n (2, 3, ...) of the sticker book: "sticker-page" n ".dat".
inline constexpr std::string_view StickerPageFile = "sticker-page";

}  // namespace wp::key
