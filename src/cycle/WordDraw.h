#pragma once
// The draw of one piece's word when a question shows several words: each game states its
// rules for a word, strictest first (differ from every word on the board, then only from
// this question's words, ...). The index is drawn again and again until the first rule that
// some word of the list can meet allows it; a list too short for the strict rule gives it up
// with a log line rather than draw for ever.
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace wp {

class WordDraw {
  public:
    using Rule = std::function<bool(int)>;

    // An index in [0, count) allowed by the first rule that allows any; `tooFew` is logged
    // when that is not the first rule (an empty `tooFew`: the caller judges the result and
    // logs itself). -1 (with a log line) when no rule allows any index.
    static int draw(int count, const std::vector<Rule>& rules, const std::string& tooFew);

    // The question's word, an index of `list`: while practice is on (WordMastery), drawn
    // among the indices the first rule that allows any allows, with the practice weights,
    // so a word due for practice comes first and the word asked last comes only when
    // nothing else is allowed; with practice off, the plain draw above.
    static int question(const std::vector<std::string>& list, const std::vector<Rule>& rules,
                        const std::string& tooFew);
    // One index in [0, weights.size()) drawn with those weights (all 0 or negative: -1).
    static int weighted(const std::vector<int>& weights);

    // Whether a word drawn for one question's pieces repeats another: what a list too short
    // for different pieces comes to (the rules given up alone do not tell).
    static bool repeats(std::span<const int> drawn);

    // The rules with `first` added to each, then the rules as they are: `first` is given up
    // only when no rule can be met with it (a word that sounds like one already shown).
    static std::vector<Rule> firstAlso(const Rule& first, const std::vector<Rule>& rules);
};

}  // namespace wp
