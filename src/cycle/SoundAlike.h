#pragma once
// Words the voice says alike ("to", "too" and "two"; "right" and "write"): a child cannot tell
// them apart by ear, so no question shows two of them. The groups are content, the table
// "config/soundalike" (one group a line, words split by spaces, "#" starts a comment), made
// by the content build from the word lists and the voice's lexicon.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wp {

class SoundAlike {
  public:
    static constexpr const char* kTable = "config/soundalike";

    // The table of the content in use, read again when the content changes. No table: no
    // word sounds like another (with a log line).
    static const SoundAlike& current();
    // A table from its text; `source` names it in log lines.
    static SoundAlike parse(std::string_view text, const std::string& source);

    // Whether two different words sound alike.
    bool alike(std::string_view a, std::string_view b) const;
    // Whether entry `w` of `list` sounds like any entry of it whose index is in `among`
    // (indices outside the list are skipped).
    bool alikeAny(const std::vector<std::string>& list, int w, const std::vector<int>& among) const;

  private:
    std::map<std::string, int, std::less<>> group_;  // word -> its group's number
};

}  // namespace wp
