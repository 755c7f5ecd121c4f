/*
 * Keeps the table of mini-game rows and answers lookups by key and by number. add() lets a row in
 * only if its key and all its numbers are still free, so a lookup can return the first match it
 * meets. Rows are only ever appended, and the other functions read them through pointers or work
 * on a single row.
 */
#include "cycle/GameRules.h"

#include <algorithm>
#include <deque>
#include <string>

#include "app/AudioManager.h"
#include "engine/core/Log.h"

namespace wp {

namespace {

// A deque keeps every row where it is while later rows are added, so the pointers that
// find() hands out stay good.
std::deque<GameRules>& registry() {
    // Built at the first call, so rows that register during static initialisation find the table
    // ready, whichever source file is initialised first.
    static std::deque<GameRules> rows;
    return rows;
}

bool numberTaken(int number) {
    return GameRules::forNumber(number) != nullptr;
}

}  // namespace

bool GameRules::add(GameRules rules) {
    const std::string key(rules.key);
    auto refuse = [&](const std::string& why) {
        Log::write("GameRules: the row of \"" + key + "\" is left out: " + why);
        return false;
    };
    // Every check comes before the first change: a refused row leaves neither a table entry nor a
    // spoken name behind.
    if (rules.key.empty()) return refuse("it has no game key");
    if (find(rules.key)) return refuse("another game has that key");
    // Main and extra numbers are checked as one list, so a repeat inside the row is refused too:
    // gameNumber 5 with alsoNumbers {7, 5} holds 5 twice.
    std::vector<int> numbers = rules.alsoNumbers;
    numbers.push_back(rules.gameNumber);
    for (int n : numbers) {
        if (n < kLowestNumber || n > kHighestNumber)
            return refuse("game number " + std::to_string(n) + " is not " +
                          std::to_string(kLowestNumber) + " to " + std::to_string(kHighestNumber));
        if (numberTaken(n) || std::count(numbers.begin(), numbers.end(), n) > 1)
            return refuse("game number " + std::to_string(n) + " is taken");
    }
    // The button sound service says the game's name when its button is pressed.
    if (rules.gameNumber > 0 && !rules.nameClip.empty())
        AudioManager::nameGame(rules.gameNumber, rules.nameClip);
    registry().push_back(std::move(rules));
    return true;
}

std::vector<const GameRules*> GameRules::all() {
    std::vector<const GameRules*> rows;
    for (const GameRules& r : registry()) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(),
              [](const GameRules* a, const GameRules* b) { return a->gameNumber < b->gameNumber; });
    return rows;
}

std::vector<const GameRules*> GameRules::listed() {
    std::vector<const GameRules*> rows = all();
    // A row with number 0 gets no menu button, though forNumber(0) still finds it.
    std::erase_if(rows, [](const GameRules* r) { return r->gameNumber < 1; });
    return rows;
}

const GameRules* GameRules::find(std::string_view key) {
    for (const GameRules& r : registry())
        if (r.key == key) return &r;
    return nullptr;
}

const GameRules* GameRules::forNumber(int gameNumber) {
    for (const GameRules& r : registry()) {
        if (r.gameNumber == gameNumber) return &r;
        for (int n : r.alsoNumbers)
            if (n == gameNumber) return &r;
    }
    return nullptr;
}

const std::vector<std::string_view>& GameRules::question(std::string_view flag) const {
    // The two modes differ only for a flag that is neither firstFlag nor plainFlag: it asks the
    // first question when firstUnlessPlainFlag is set, and the plain one otherwise.
    const bool first = firstUnlessPlainFlag ? flag != plainFlag : flag == firstFlag;
    return first ? firstQuestion : plainQuestion;
}

std::vector<std::string_view> GameRules::clips() const {
    std::vector<std::string_view> out;
    if (!nameClip.empty()) out.push_back(nameClip);
    // kWord stands for a clip that changes with the question, so it is no path to list. A clip
    // that is also the spoken name, or is in both chains, is listed once, at its first place.
    for (const auto* chain : {&firstQuestion, &plainQuestion})
        for (std::string_view clip : *chain)
            if (clip != kWord && std::find(out.begin(), out.end(), clip) == out.end())
                out.push_back(clip);
    return out;
}

}  // namespace wp
