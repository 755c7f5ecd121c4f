#pragma once
// The process-wide preference and save-file stores, opened once on the data folder.
//
//   Stores::init(dataFolder);          // by the host at start
//   Stores::prefs().getInt("level");
//   Stores::saves().exists("Start");
//
// Used before init, the stores keep their values in memory only (with one log line), so a
// mistake in the start order loses nothing on disk and crashes nothing.
#include <filesystem>

#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"

namespace wp {

class Stores {
  public:
    // Opens both stores on `dataFolder`. Calling it again reopens them on the new folder;
    // references taken from prefs() and saves() before then are no longer valid.
    static void init(const std::filesystem::path& dataFolder);

    static PreferenceStore& prefs();
    static SaveStore& saves();

    // The folder given to init (empty before init).
    static const std::filesystem::path& dataFolder();
};

}  // namespace wp
