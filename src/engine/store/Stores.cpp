#include "engine/store/Stores.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace wp {
namespace {

struct State {
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<SaveStore> saves;
};

State& state() {
    static State s;
    return s;
}

void openInMemoryIfNeeded() {
    State& s = state();
    if (s.prefs) return;
    Log::write("Stores used before init: settings are kept in memory only");
    s.prefs = std::make_unique<PreferenceStore>(std::filesystem::path());
    s.saves = std::make_unique<SaveStore>(std::filesystem::path());
}

}  // namespace

void Stores::init(const std::filesystem::path& dataFolder) {
    State& s = state();
    s.folder = dataFolder;
    // Every file here is written through a temporary file; one left by a write that was cut
    // short (a crash, a killed process) is of no use to anyone.
    if (!dataFolder.empty()) AtomicFile::removeStaleTemporaries(dataFolder);
    s.prefs = std::make_unique<PreferenceStore>(dataFolder);
    s.saves = std::make_unique<SaveStore>(dataFolder);
}

PreferenceStore& Stores::prefs() {
    openInMemoryIfNeeded();
    return *state().prefs;
}

SaveStore& Stores::saves() {
    openInMemoryIfNeeded();
    return *state().saves;
}

const std::filesystem::path& Stores::dataFolder() {
    return state().folder;
}

}  // namespace wp
