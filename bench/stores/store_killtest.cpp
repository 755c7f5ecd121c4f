// The two halves of bench/killtest.sh: a writer that changes the preference and save stores
// as fast as it can until it is killed, and a checker that opens them afterwards.
//
//   store_killtest write DIR     writes the keys "first" into both stores, prints "started"
//                                once both hold them, then writes round after round,
//                                printing each round's number once every store has taken it
//                                (the round is then promised)
//   store_killtest check DIR N S exit 0 when nothing was set aside, the files there parse,
//                                and, once a writer has said "started" (S = 1), both files
//                                are there with the keys "first", and every value of round N
//                                (or of the one after, which may have landed just before the
//                                kill) is there. A writer killed before it said "started"
//                                may have left no file, or one store without its key yet.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/store/AtomicFile.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"

namespace fs = std::filesystem;

namespace {

// A text whose length changes from round to round, so that a torn write would show.
std::string textFor(std::int32_t round) {
    return "round " + std::to_string(round) + " " +
           std::string(static_cast<std::size_t>(round % 997), 'x');
}

float floatFor(std::int32_t round) {
    return static_cast<float>(round) * 0.25f + 0.1f;
}

// One whole line on standard output at once, so a kill never leaves half a promise.
bool say(const std::string& line) {
    return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

int write(const fs::path& dir) {
    // As the game does at its start: what an earlier kill left half-written goes.
    wp::AtomicFile::removeStaleTemporaries(dir);
    wp::PreferenceStore prefs(dir);
    wp::SaveStore saves(dir);
    // Each store on its own: a writer killed between the two left one without its key.
    if (!prefs.hasKey("first") && !prefs.setInt("first", 12345)) return 2;
    if (!saves.exists("first") && !saves.saveString("first", "kept")) return 2;
    if (!say("started\n")) return 2;
    std::int32_t round = prefs.getInt("round");
    for (;;) {
        ++round;
        bool ok = prefs.setInt("round", round);
        ok = prefs.setString("text", textFor(round)) && ok;
        ok = saves.saveInt("round", round) && ok;
        ok = saves.saveFloat("value", floatFor(round)) && ok;
        ok = saves.saveString("text", textFor(round)) && ok;
        ok = saves.saveBool("odd", round % 2 == 1) && ok;
        if (!ok) return 2;
        if (!say(std::to_string(round) + "\n")) return 2;
    }
}

bool parses(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return !nlohmann::json::parse(ss.str(), nullptr, false).is_discarded();
}

// Every value holds round r's value or that of round r + 1: the round in flight at the kill
// may have landed in some of the keys and not yet in the others.
bool holdsRound(const wp::PreferenceStore& prefs, const wp::SaveStore& saves, std::int32_t r) {
    auto either = [r](auto value, auto of) { return value == of(r) || value == of(r + 1); };
    auto same = [](std::int32_t k) { return k; };
    auto odd = [](std::int32_t k) { return k % 2 == 1; };
    return either(prefs.getInt("round"), same) && either(prefs.getString("text"), textFor) &&
           either(saves.loadInt("round").value_or(-1), same) &&
           either(saves.loadString("text").value_or(""), textFor) &&
           either(saves.loadFloat("value").value_or(-1), floatFor) &&
           saves.loadBool("odd").has_value() && either(*saves.loadBool("odd"), odd);
}

int check(const fs::path& dir, std::int32_t promised, bool started) {
    int faults = 0;
    for (const char* name : {wp::PreferenceStore::fileName, wp::SaveStore::fileName}) {
        if (!fs::exists(dir / name)) {
            if (!started) continue;  // killed before its first write
            std::cout << name << " is missing\n";
            ++faults;
        } else if (!parses(dir / name)) {
            std::cout << name << " does not parse (torn)\n";
            ++faults;
        }
    }
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            std::cout << entry.path().filename().string() << " was set aside\n";
            ++faults;
        }
    wp::PreferenceStore prefs(dir);
    wp::SaveStore saves(dir);
    if (started &&
        (prefs.getInt("first") != 12345 || saves.loadString("first").value_or("") != "kept")) {
        std::cout << "a key written before the first round is lost\n";
        ++faults;
    }
    if (promised > 0 && !holdsRound(prefs, saves, promised)) {
        std::cout << "round " << promised << " was promised but the stores hold round "
                  << prefs.getInt("round") << " / " << saves.loadInt("round").value_or(-1)
                  << " (lost)\n";
        ++faults;
    }
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 3) return write(argv[2]);
    if (mode == "check" && argc == 5)
        return check(argv[2], std::atoi(argv[3]), std::string(argv[4]) == "1");
    std::cerr << "usage: store_killtest write DIR | check DIR PROMISED_ROUND STARTED(0|1)\n";
    return 64;
}
