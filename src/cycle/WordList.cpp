/*
 * Filters words through one test, isWord, whether they come from the text of a file or from a list
 * already built. Both ways drop a bad entry with a log line and keep the rest in order.
 */
#include "cycle/WordList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace wp {

bool WordList::isWord(std::string_view word) {
    const bool allowed = std::all_of(word.begin(), word.end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
    // An empty string passes all_of, so this second test is what rejects it, along with entries
    // made of apostrophes alone.
    return allowed && std::any_of(word.begin(), word.end(), [](char c) { return c != '\''; });
}

std::vector<std::string> WordList::parse(std::string_view text, const std::string& file) {
    std::vector<std::string> words;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Text without a final newline ends here as an empty view, which stops the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto b = line.find_first_not_of(" \t\r");
        if (b == std::string_view::npos) continue;
        const auto e = line.find_last_not_of(" \t\r");
        const std::string_view word = line.substr(b, e - b + 1);
        if (!isWord(word)) {
            Log::write("Word list " + file + " line " + std::to_string(lineNumber) +
                       ": not a word of letters a to z and apostrophes; dropped");
            continue;
        }
        words.emplace_back(word);
    }
    return words;
}

void WordList::keep(std::vector<std::string>& words, const std::string& source) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < words.size(); ++i) {
        if (isWord(words[i])) {
            kept.push_back(std::move(words[i]));
            continue;
        }
        Log::write("Word list " + source + " entry " + std::to_string(i + 1) +
                   ": not a word of letters a to z and apostrophes; dropped");
    }
    // The kept words were moved out of the old list, so it is replaced as a whole.
    words = std::move(kept);
}

}  // namespace wp
