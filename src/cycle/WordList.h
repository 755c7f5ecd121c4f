#pragma once
// A word list file as the games read it: one word a line. A word is lower-case letters a to
// z with the apostrophe ("don't"), because each names its recording and, in spelling, its
// letter pieces. Anything else on a line (a damaged file, a stray character) is dropped with
// a log line naming the file and the line, so no game ever shows or speaks it.
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class WordList {
  public:
    // The words of `text`, in order; blank lines are skipped and the spaces around a word
    // trimmed. `file` names the list in the log lines.
    static std::vector<std::string> parse(std::string_view text, const std::string& file);

    // Drops from a list given otherwise (set on a scene) every entry that is not a word,
    // with a log line naming `source` and the entry's place (1 for the first).
    static void keep(std::vector<std::string>& words, const std::string& source);

    static bool isWord(std::string_view word);
};

}  // namespace wp
