#include "e2e/Monkey.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "cycle/GameRules.h"

namespace wp::e2e {

namespace {

// The part of the world the main camera shows at the default 16:9 size, and a little more.
constexpr double kLeft = -9.2, kRight = 9.2, kBottom = -5.2, kTop = 5.2;
constexpr const char* kGameScene = "GameScene";

// The game a game button starts, told by the game's name it speaks: a random touch on the
// games menu may start another game than the one the monkey was heading for.
int gameNamed(const std::string& clip) {
    for (const GameRules* game : GameRules::listed())
        if (clip == game->nameClip) return game->gameNumber;
    return 0;
}

bool isQuestionClip(const std::string& clip) {
    return clip.rfind("audio/questions/", 0) == 0 || clip.rfind("audio/dolch/", 0) == 0;
}

std::string fixed(double v) {
    std::ostringstream out;
    out.precision(3);
    out << std::fixed << v;
    return out.str();
}

}  // namespace

std::vector<int> Monkey::gameNumbers() {
    std::vector<int> numbers;
    for (const GameRules* game : GameRules::listed()) numbers.push_back(game->gameNumber);
    return numbers;
}

Monkey::Monkey(ControlClient& game, int gameNumber, std::uint32_t seed)
    : game_(game), gameNumber_(gameNumber), rng_(seed) {}

void Monkey::setGame(int gameNumber) {
    gameNumber_ = gameNumber;
}

double Monkey::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

bool Monkey::fail(const std::string& what) {
    if (report_.fault.empty())
        report_.fault = what + " (at t=" + fixed(now_) + " on " + scene_ + ", step " +
                        std::to_string(report_.steps) + ")";
    return false;
}

nlohmann::json Monkey::send(const std::string& command) {
    nlohmann::json answer = game_.send(command);
    if (!answer.is_object()) fail("no answer to '" + command + "'");
    return answer;
}

std::string Monkey::sanitizerReport(const std::string& log) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"}) {
        const auto at = log.find(mark);
        if (at != std::string::npos) return log.substr(at > 200 ? at - 200 : 0, 2000);
    }
    return "";
}

long Monkey::residentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

bool Monkey::play(double seconds) {
    if (!report_.fault.empty()) return false;
    const double end = report_.totalSeconds + seconds;
    while (report_.totalSeconds < end) {
        if (!step()) return false;
        if (report_.steps % 50 == 0) {
            const std::string sanitizer = sanitizerReport(game_.log());
            if (!sanitizer.empty()) return fail("sanitizer report:\n" + sanitizer);
        }
    }
    const std::string sanitizer = sanitizerReport(game_.log());
    if (!sanitizer.empty()) return fail("sanitizer report:\n" + sanitizer);
    return true;
}

bool Monkey::step() {
    ++report_.steps;
    const bool inGame = scene_ == kGameScene;
    // Out of the game, mostly take the way back; now and then touch the screen at random,
    // so every screen on the way gets its share.
    if (inGame && playing_ != 0 && playing_ != gameNumber_) {
        // Asked for another game: out through the home button, then the way back leads there.
        if (!send("click homeBtn").is_object()) return false;
    } else if (!inGame && uniform(0, 1) < 0.6) {
        if (!wayBack()) return false;
    } else if (!randomTouch()) {
        return false;
    }
    const double dt = uniform(0.05, 1.0);
    const nlohmann::json answer = send("advance " + fixed(dt));
    if (!answer.is_object()) return false;
    if (answer.value("ok", false) != true) return fail("advance refused: " + answer.dump());
    now_ = answer.value("t", now_ + dt);
    report_.totalSeconds += dt;
    if (inGame) report_.gameSeconds += dt;
    return look();
}

bool Monkey::randomTouch() {
    const double roll = uniform(0, 1);
    if (roll < 0.45) {
        return send("tap " + fixed(uniform(kLeft, kRight)) + " " + fixed(uniform(kBottom, kTop)))
            .is_object();
    }
    if (roll < 0.8) {
        // A drag: down, a few moves a frame or two apart towards another spot, then up.
        double x = uniform(kLeft, kRight), y = uniform(kBottom, kTop);
        const double tx = uniform(kLeft, kRight), ty = uniform(kBottom, kTop);
        if (!send("down " + fixed(x) + " " + fixed(y)).is_object()) return false;
        const int moves = std::uniform_int_distribution<int>(1, 8)(rng_);
        for (int i = 1; i <= moves; ++i) {
            x += (tx - x) / (moves - i + 1);
            y += (ty - y) / (moves - i + 1);
            if (!send("move " + fixed(x) + " " + fixed(y)).is_object()) return false;
            if (!send("advance " + fixed(uniform(0.016, 0.05))).is_object()) return false;
        }
        return send("up").is_object();
    }
    // A click on something that is shown; a covered one is refused, which is an answer too.
    const nlohmann::json answer = send("objects");
    if (!answer.is_object()) return false;
    std::vector<std::string> shown;
    for (const auto& o : answer.value("objects", nlohmann::json::array()))
        if (o.value("active", false) && o.value("drawn", false))
            shown.push_back(o.value("name", ""));
    if (shown.empty()) return true;
    const auto pick = std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng_);
    return send("click " + shown[pick]).is_object();
}

bool Monkey::wayBack() {
    // The named button that leads from each screen towards the game; a screen not listed here
    // (a pop-up, the loading panel) is left to the random touches.
    std::string button;
    if (scene_ == "ChoosePet")
        button = "PickCoda";
    else if (scene_ == "MainMenu")
        // Now and then a detour through the menu's other screens, so they get their share.
        button = uniform(0, 1) < 0.75
                     ? "PlayBtn"
                     : std::vector<std::string>{"SettingsBtn", "StickerBtn", "InfoBtn"}[rng_() % 3];
    else if (scene_ == "ProgressScene")
        button = uniform(0, 1) < 0.7 ? "GameBtn" + std::to_string(gameNumber_) : "homeBtn";
    if (button.rfind("GameBtn", 0) == 0)
        playing_ = gameNumber_;
    else if (scene_ == "Settings" || scene_ == "StickerBook")
        button = "homeBtn";
    if (button.empty()) return randomTouch();
    const nlohmann::json answer = send("click " + button);
    if (!answer.is_object()) return false;
    // A pop-up over the way (the parent gate, the pet houses, the info or rating panel) is
    // closed by its close button: the monkey is no parent and cannot answer the gate.
    if (answer.value("ok", false) != true) {
        const nlohmann::json listing = send("objects");
        for (const auto& o : listing.value("objects", nlohmann::json::array())) {
            const std::string name = o.value("name", "");
            if (!o.value("active", false) || !o.value("drawn", false) ||
                !name.ends_with("CloseBtn"))
                continue;
            if (send("click " + o.value("path", name)).value("ok", false)) {
                // Time for the pop-up to go before the next touch.
                send("advance 1.5");
                break;
            }
        }
    }
    return report_.fault.empty();
}

bool Monkey::look() {
    const nlohmann::json answer = send("trace");
    if (!answer.is_object()) return false;
    for (const auto& e : answer.value("events", nlohmann::json::array())) {
        const std::string kind = e.value("kind", "");
        const double t = e.value("t", now_);
        if (kind == "audio")
            if (const int named = gameNamed(e.value("clip", ""))) playing_ = named;
        if (kind == "scene") {
            const std::string name = e.value("name", "");
            if (scene_ == kGameScene && name != kGameScene) {
                leftGame_ = t;
                owedSince_ = -1;
            }
            if (name == kGameScene) {
                if (enteredGame_ >= 0 && leftGame_ >= 0) ++report_.wanderedOut;
                leftGame_ = -1;
                enteredGame_ = t;
                owedSince_ = t;
            } else if (leftGame_ < 0) {
                leftGame_ = t;
            }
            scene_ = name;
            report_.screens.insert(name);
        } else if (scene_ == kGameScene && kind == "audio" && isQuestionClip(e.value("clip", ""))) {
            ++report_.questions;
            if (owedSince_ >= 0 && t >= owedSince_ - 1e-6) {
                ++report_.answersFollowed;
                owedSince_ = -1;
            }
        } else if (scene_ == kGameScene && kind == "message") {
            const std::string type = e.value("type", "");
            // The end of a question owes the next one; so does each right answer, except in
            // the memory game, where a found pair leaves the rest of the board to play.
            const bool ends = type == "QUESTIONOVER" || type == "highFiveDropDown" ||
                              (type == "CORRECTANSWER" && playing_ != kMemoryGame);
            if (ends && owedSince_ < 0) owedSince_ = t;
        }
    }
    if (scene_ == kGameScene && owedSince_ >= 0 && now_ - owedSince_ > kFollowSeconds)
        return fail("no question followed within " + fixed(kFollowSeconds) +
                    " s of t=" + fixed(owedSince_));
    if (scene_ != kGameScene && leftGame_ >= 0 && now_ - leftGame_ > kOutsideSeconds)
        return fail("stuck outside the game for " + fixed(now_ - leftGame_) + " s");
    return true;
}

}  // namespace wp::e2e
