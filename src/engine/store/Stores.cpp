/*
 * Keeps the process's preference and save stores in one static State: a family pair on the data
 * folder and, once openProfile has run, a second pair on the profile's folder. prefs() and saves()
 * hand out the profile's pair when there is one and the family's otherwise, so callers need not
 * know which is open. Every accessor that returns a store first goes through openInMemoryIfNeeded,
 * so it has something to return even before init.
 */
#include "engine/store/Stores.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/AtomicFile.h"

namespace wp {
namespace {

// The two stores of a pair are always set and dropped together, so testing one pointer answers for
// both.
struct State {
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> familyPrefs;
    std::unique_ptr<SaveStore> familySaves;
    // Set only while a profile is open.
    std::filesystem::path profile;
    std::unique_ptr<PreferenceStore> profilePrefs;
    std::unique_ptr<SaveStore> profileSaves;
};

// Built on first use, so registering works even while other statics are still being initialised.
Stores::ProfileOpener& opener() {
    static Stores::ProfileOpener o;
    return o;
}

State& state() {
    static State s;
    return s;
}

// The empty path makes both stores memory-only. familyPrefs is set from then on, so the log line
// is not repeated.
void openInMemoryIfNeeded() {
    State& s = state();
    if (s.familyPrefs) return;
    Log::write("Stores used before init: settings are kept in memory only");
    s.familyPrefs = std::make_unique<PreferenceStore>(std::filesystem::path());
    s.familySaves = std::make_unique<SaveStore>(std::filesystem::path());
}

// An empty folder stays empty: turning "" into "/" would name the root directory.
std::string withSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

void Stores::init(const std::filesystem::path& dataFolder) {
    State& s = state();
    s.folder = dataFolder;
    s.profile.clear();
    s.profilePrefs.reset();
    s.profileSaves.reset();
    // Every file here is written through a temporary file; one left by a write that was cut
    // short (a crash, a killed process) is of no use to anyone.
    if (!dataFolder.empty()) AtomicFile::removeStaleTemporaries(dataFolder);
    s.familyPrefs = std::make_unique<PreferenceStore>(dataFolder);
    s.familySaves = std::make_unique<SaveStore>(dataFolder);
}

void Stores::openProfile(const std::filesystem::path& folder) {
    State& s = state();
    openInMemoryIfNeeded();
    // A new profile's folder may not exist until a store first writes to it; then there is nothing
    // to sweep.
    if (!folder.empty() && std::filesystem::is_directory(folder))
        AtomicFile::removeStaleTemporaries(folder);
    s.profile = folder;
    s.profilePrefs = std::make_unique<PreferenceStore>(folder);
    s.profileSaves = std::make_unique<SaveStore>(folder);
}

Stores::ProfileOpener Stores::setProfileOpener(ProfileOpener o) {
    ProfileOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

// With no opener registered no profile opens, and prefs() and saves() go on giving the family's
// stores.
void Stores::openStartProfile() {
    if (opener()) opener()();
}

PreferenceStore& Stores::prefs() {
    openInMemoryIfNeeded();
    State& s = state();
    return s.profilePrefs ? *s.profilePrefs : *s.familyPrefs;
}

SaveStore& Stores::saves() {
    openInMemoryIfNeeded();
    State& s = state();
    return s.profileSaves ? *s.profileSaves : *s.familySaves;
}

PreferenceStore& Stores::familyPrefs() {
    openInMemoryIfNeeded();
    return *state().familyPrefs;
}

const std::filesystem::path& Stores::dataFolder() {
    return state().folder;
}

std::string Stores::profileFolder() {
    const State& s = state();
    // Tests the store, not the path: a profile opened on an empty folder is open too, and gives ""
    // here.
    if (s.profilePrefs) return withSeparator(s.profile.string());
    return Platform::dataFolder();
}

}  // namespace wp
