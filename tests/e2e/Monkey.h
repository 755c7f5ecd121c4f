#pragma once
// A seeded monkey for the real game: random taps, drags and clicks through the control host,
// on whatever screen is up, finding its way back into one game whenever it wanders out.
//
//   ControlClient game(gameArgs(data));
//   Monkey monkey(game, 1, 42);          // pop balloon, seed 42
//   EXPECT_TRUE(monkey.play(180.0)) << monkey.report().fault;
//
// After every step it checks that the program answered, and in the game that a question
// follows: a question clip within kFollowSeconds of entering the game, of the end of every
// question and of every right answer that is not a found pair of the memory game. The same seed
// gives the same touches.
#include <sys/types.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"

namespace wp::e2e {

struct MonkeyReport {
    double gameSeconds = 0;   // game time played in the game scene
    double totalSeconds = 0;  // game time played on every screen
    int steps = 0;
    int questions = 0;        // question clips heard in the game
    int answersFollowed = 0;  // entries and answers a question followed in time
    int wanderedOut = 0;      // times the monkey left the game and found its way back
    std::set<std::string> screens;
    std::string fault;  // the first fault found; empty when there was none
};

class Monkey {
  public:
    // The longest a question may keep the child waiting after an answer: the longest ending
    // of any game (a high five of about 6.5 s) with its clips and some room.
    static constexpr double kFollowSeconds = 20.0;
    // The longest the monkey may stay out of its game before that counts as stuck.
    static constexpr double kOutsideSeconds = 120.0;

    Monkey(ControlClient& game, int gameNumber, std::uint32_t seed);

    // Plays for `seconds` of game time; false at the first fault (see report().fault).
    bool play(double seconds);
    // The game the monkey plays from now on: it leaves the one it is in for it.
    void setGame(int gameNumber);
    // The numbers of the games on the games menu, in order (from the games' registry).
    static std::vector<int> gameNumbers();

    const MonkeyReport& report() const { return report_; }

    // What a sanitizer wrote into this log, or "" when nothing.
    static std::string sanitizerReport(const std::string& log);
    // The resident memory of a process in KiB (-1 when it cannot be read).
    static long residentKb(pid_t pid);

  private:
    bool step();
    bool look();
    bool wayBack();
    bool randomTouch();
    nlohmann::json send(const std::string& command);
    bool fail(const std::string& what);
    double uniform(double lo, double hi);

    ControlClient& game_;
    int gameNumber_;
    std::mt19937 rng_;
    MonkeyReport report_;
    std::string scene_;
    double now_ = 0;
    double enteredGame_ = -1;
    double leftGame_ = -1;
    double owedSince_ = -1;  // a question is owed since this time (-1: none owed)
    int playing_ = 0;        // the game the games menu last started (by the name it spoke)
    static constexpr int kMemoryGame = 4;
};

}  // namespace wp::e2e
