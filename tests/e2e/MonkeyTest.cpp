// The monkey through the real binary: a short seeded run of random touches, drags and clicks
// in every game, from a first launch (the pet choice, the menus and whatever screens the
// touches open on the way). In the sanitizer build a sanitizer report fails the run too.
//
// WORDPETS_MONKEY_SECONDS sets the game time of each run (default 300); the long soak
// (MonkeySoak, run by bench/soak.sh) plays every game in turn for WORDPETS_SOAK_MINUTES of
// wall-clock time in one process and prints its memory at the start and the end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"
#include "e2e/Monkey.h"

using wp::e2e::ControlClient;
using wp::e2e::DataFolder;
using wp::e2e::Monkey;
using wp::e2e::MonkeyReport;

namespace {

double envNumber(const char* name, double fallback) {
    const char* v = ::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    return end && *end == '\0' && d > 0 ? d : fallback;
}

std::vector<std::string> monkeyArgs(const DataFolder& data, std::uint32_t seed) {
    auto args = wp::e2e::gameArgs(data);
    args.insert(args.end(), {"--clock", std::to_string(638500000000000000ULL + seed)});
    return args;
}

std::string figures(int gameNumber, std::uint32_t seed, const MonkeyReport& r) {
    std::string screens;
    for (const auto& s : r.screens) screens += (screens.empty() ? "" : ",") + s;
    return "monkey game " + std::to_string(gameNumber) + " seed " + std::to_string(seed) + ": " +
           std::to_string(r.gameSeconds / 60).substr(0, 4) + " min in the game, " +
           std::to_string(r.totalSeconds / 60).substr(0, 4) + " min in all, " +
           std::to_string(r.steps) + " steps, " + std::to_string(r.questions) +
           " question clips, " + std::to_string(r.answersFollowed) + " followed in time, " +
           std::to_string(r.wanderedOut) + " times out and back; screens " + screens +
           (r.fault.empty() ? "; no fault" : "; FAULT " + r.fault);
}

std::string logTail(const ControlClient& game) {
    const std::string log = game.log();
    return log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
}

class MonkeyTest : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(MonkeyTest, RandomTouchesKeepTheGameAnsweringAndAsking) {
    const int gameNumber = GetParam();
    const std::uint32_t seed = 1000 + static_cast<std::uint32_t>(gameNumber);
    DataFolder data("monkey");
    ControlClient game(monkeyArgs(data, seed));
    Monkey monkey(game, gameNumber, seed);
    const bool clean = monkey.play(envNumber("WORDPETS_MONKEY_SECONDS", 300.0));
    std::cout << figures(gameNumber, seed, monkey.report()) << std::endl;
    EXPECT_TRUE(clean) << monkey.report().fault << "\nlog tail:\n" << logTail(game);
    // The monkey reached its game and heard it ask.
    EXPECT_GT(monkey.report().gameSeconds, 0.0);
    EXPECT_GT(monkey.report().questions, 0);
    EXPECT_EQ(game.quit(), 0);
    EXPECT_EQ(Monkey::sanitizerReport(game.log()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryGame, MonkeyTest, ::testing::ValuesIn(Monkey::gameNumbers()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Game" + std::to_string(p.param);
                         });

// Not part of the test run (bench/soak.sh runs it): every game in turn, a few minutes of game
// time each, for WORDPETS_SOAK_MINUTES of wall-clock time in one process.
TEST(MonkeySoak, DISABLED_EveryGameInTurn) {
    const double minutes = envNumber("WORDPETS_SOAK_MINUTES", 10.0);
    const double perGame = envNumber("WORDPETS_MONKEY_SECONDS", 180.0);
    const std::uint32_t seed = static_cast<std::uint32_t>(envNumber("WORDPETS_SOAK_SEED", 7.0));
    DataFolder data("soak");
    ControlClient game(monkeyArgs(data, seed));
    Monkey monkey(game, Monkey::gameNumbers().front(), seed);
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(minutes * 60);
    // Memory is taken once the first game has been entered and played a little.
    ASSERT_TRUE(monkey.play(30.0)) << monkey.report().fault;
    const long startKb = Monkey::residentKb(game.pid());
    std::cout << "soak: memory at start " << startKb << " KiB" << std::endl;
    const std::vector<int> games = Monkey::gameNumbers();
    int rounds = 0;
    double lastGameSeconds = monkey.report().gameSeconds;
    while (std::chrono::steady_clock::now() < deadline) {
        const int gameNumber = games[static_cast<std::size_t>(rounds) % games.size()];
        monkey.setGame(gameNumber);
        const bool clean = monkey.play(perGame);
        const MonkeyReport& r = monkey.report();
        std::cout << "soak: game " << gameNumber << " " << (r.gameSeconds - lastGameSeconds) / 60
                  << " min in the game, memory " << Monkey::residentKb(game.pid()) << " KiB"
                  << std::endl;
        lastGameSeconds = r.gameSeconds;
        ASSERT_TRUE(clean) << r.fault << "\nlog tail:\n" << logTail(game);
        ++rounds;
    }
    const long endKb = Monkey::residentKb(game.pid());
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    std::cout << "soak: " << wall << " min wall clock, " << rounds << " game rounds, "
              << monkey.report().totalSeconds / 60 << " min of game time ("
              << monkey.report().gameSeconds / 60 << " in games), " << monkey.report().steps
              << " steps, " << monkey.report().questions << " question clips, memory at start "
              << startKb << " KiB, at end " << endKb << " KiB" << std::endl;
    EXPECT_EQ(game.quit(), 0);
    EXPECT_EQ(Monkey::sanitizerReport(game.log()), "");
}
