// The preference and save stores opened on any file, then read and changed.
#include "FuzzInput.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"

// Writes the input as each store's file, opens the store on it, reads, changes values and opens a
// second store to see that they were kept. Whatever the input held, the new values must win.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wp::fuzz::quietLog();
    const auto text = wp::fuzz::bytes(data, size);
    {
        wp::fuzz::freshFile(wp::PreferenceStore::fileName, text);
        wp::PreferenceStore prefs(wp::fuzz::scratch());
        prefs.getInt("level");
        prefs.getString("name");
        prefs.setInt("level", 3);
        prefs.setString("name", "coda");
        // Opened while prefs is still alive, so the values must already be in the file without
        // help from its destructor.
        wp::PreferenceStore again(wp::fuzz::scratch());
        if (again.getInt("level") != 3 || again.getString("name") != "coda") __builtin_trap();
    }
    {
        wp::fuzz::freshFile(wp::SaveStore::fileName, text);
        wp::SaveStore saves(wp::fuzz::scratch());
        saves.loadBool("Start");
        saves.loadFloat("volume");
        saves.saveFloat("volume", 0.5f);
        saves.saveString("pet", "coda");
        wp::SaveStore again(wp::fuzz::scratch());
        // 0.5 is exact in binary, so comparing with != is sound.
        if (again.loadFloat("volume") != 0.5f || again.loadString("pet") != "coda")
            __builtin_trap();
    }
    return 0;
}
