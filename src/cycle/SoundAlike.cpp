/*
 * Turns lines of like-sounding words into a map from word to group number, so two different words
 * sound alike when their numbers match. current() resolves the table's path on each call and runs
 * parse() again only when that path has changed; alike() and alikeAny() answer from the map alone.
 * The cached table is one process-wide object, so a later current() can change what an earlier
 * reference shows.
 */
#include "cycle/SoundAlike.h"

#include <optional>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"

namespace wp {

SoundAlike SoundAlike::parse(std::string_view text, const std::string& source) {
    SoundAlike table;
    std::istringstream in{std::string(text)};
    int group = 0, number = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines count too, so the logged number is the line's place in the file.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> members;
        for (std::string w; words >> w;) members.push_back(w);
        if (members.empty()) continue;
        if (members.size() == 1) {
            Log::write(source + " line " + std::to_string(number) +
                       ": a group of one word; skipped");
            continue;
        }
        ++group;
        for (auto& w : members) {
            // A word in two groups joins them: whatever sounds like it sounds like both.
            if (auto it = table.group_.find(w); it != table.group_.end() && it->second != group) {
                // With "to too" on one line and "too two" on the next, "too" is found in group 1,
                // so "to" and "too" both move to group 2 before "two" joins them.
                const int old = it->second;
                for (auto& entry : table.group_)
                    if (entry.second == old) entry.second = group;
            }
            table.group_[w] = group;
        }
    }
    return table;
}

const SoundAlike& SoundAlike::current() {
    static SoundAlike table;
    static std::optional<std::string> readFrom;
    // Sets the first call apart: with no file, `file` already equals the empty `readFrom`, and the
    // missing table would go unlogged.
    static bool read = false;
    const auto resolved = ContentLoader::instance().resolve(kTable, ".txt");
    const std::optional<std::string> file =
        resolved ? std::optional<std::string>(resolved->string()) : std::nullopt;
    if (read && file == readFrom) return table;
    read = true;
    // Kept before loading, so a file that yields no text leaves the table empty and is not tried
    // again until the path changes.
    readFrom = file;
    table = {};
    if (!file) {
        Log::write(std::string("No ") + kTable +
                   ".txt: words that sound alike may share a question");
        return table;
    }
    if (auto text = ContentLoader::instance().text(kTable))
        table = parse(*text, std::string(kTable) + ".txt");
    return table;
}

bool SoundAlike::alike(std::string_view a, std::string_view b) const {
    if (a == b) return false;
    const auto ia = group_.find(a);
    if (ia == group_.end()) return false;
    const auto ib = group_.find(b);
    return ib != group_.end() && ia->second == ib->second;
}

bool SoundAlike::alikeAny(const std::vector<std::string>& list, int w,
                          const std::vector<int>& among) const {
    const int n = static_cast<int>(list.size());
    if (w < 0 || w >= n || group_.empty()) return false;
    // `w` itself may be in `among`: alike() is false for equal words, so it cannot match itself.
    for (int o : among)
        if (o >= 0 && o < n && alike(list[w], list[o])) return true;
    return false;
}

}  // namespace wp
