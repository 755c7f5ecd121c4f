#pragma once
// The process-wide preference and save-file stores.
//
//   Stores::init(dataFolder);          // by the host at start: the family's folder
//   Stores::openProfile(childFolder);  // by the game: the folder of the one playing
//   Stores::prefs().getInt("level");   // the profile's preferences
//   Stores::saves().exists("Start");   // the profile's saves
//   Stores::familyPrefs().getInt("advertsOff");
//
// Until a profile is opened the profile's stores are the family's (one store per folder),
// and profileFolder() is the data folder, so a game with one player needs nothing more.
// Used before init, the stores keep their values in memory only (with one log line), so a
// mistake in the start order loses nothing on disk and crashes nothing.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"

namespace wp {

class Stores {
  public:
    // Opens the family's store on `dataFolder` and drops any open profile. Calling it again
    // reopens them on the new folder; references taken before then are no longer valid.
    static void init(const std::filesystem::path& dataFolder);

    // Opens the profile's preference and save stores on `folder` (created when written).
    // References taken from prefs() and saves() before then are no longer valid.
    static void openProfile(const std::filesystem::path& folder);

    // Who decides at start whose stores to open: the game registers it, the host calls
    // openStartProfile() right after init, before any scene loads. Returns the previous one.
    using ProfileOpener = std::function<void()>;
    static ProfileOpener setProfileOpener(ProfileOpener opener);
    static void openStartProfile();

    // The profile's stores (the family's while no profile is open).
    static PreferenceStore& prefs();
    static SaveStore& saves();
    // The family's preferences, shared by every profile.
    static PreferenceStore& familyPrefs();

    // The folder given to init (empty before init).
    static const std::filesystem::path& dataFolder();
    // Where the open profile's own files go, always ending in '/': the folder given to
    // openProfile, or the data folder while none is open.
    static std::string profileFolder();
};

}  // namespace wp
