// Spelling in the window host, frame by frame: the real window loop, drawing at the window's
// size, with a scripted child inside the game that drags each letter of the word to its box,
// word after word. The frame statistics start with the first word on the board, so they are
// the game's own frames and not the start-up or the scene loads before it.
//
//   spelling_window_bench [--words N] [host options: --content DIR --data-dir DIR --size WxH]
// Under Xvfb with SDL_FRAMEBUFFER_ACCELERATION=0 for pure software drawing (no GPU). Prints
// the frame-stats line of those frames (wall time of input, world and drawing), the CPU time
// of the main thread per whole frame (present included), and the peak memory of the process.
// Wall time counts the moments another process had the core; CPU time does not.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/MainAppManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/WindowHost.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/PointerInput.h"
#include "games/spelling/Spelling.h"

namespace {

using namespace wp;

constexpr int kDragFrames = 8;  // a letter travels to its box over this many frames
constexpr double kBetweenDrops = 0.3;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Sends the menu straight on to spelling.
struct ToSpelling : Component {
    int frames = 0;
    void update(float) override {
        if (++frames != 10) return;
        if (MainAppManager::Instance) MainAppManager::Instance->levelNumber = 5;
        World::current().scenes().loadSceneAsync("GameScene");
    }
};

// The child: takes the word from the game, and for each box in turn the first unused letter
// that belongs there, carried over a few frames and let go on the box.
struct Speller : Component {
    int wordsToPlay = 20;
    std::function<void()> firstWordShown;
    std::vector<std::string> played;
    std::vector<double> cpuPerFrame;  // from one update to the next: one whole frame

    Spelling* game = nullptr;
    bool onBoard = false;  // the current word's letters are being placed
    int box = 0, piece = -1, frame = 0;
    double waitUntil = 0;
    std::vector<bool> used;

    bool ready() {
        if (!game || game->letters.empty() || game->correctLetter != 0) return false;
        for (auto& l : game->letters) {
            GameObject* obj = l.get();
            if (!obj) return false;
            auto* c = obj->getComponent<BoxCollider2D>();
            if (!c || !c->enabled()) return false;
        }
        return true;
    }

    void update(float) override {
        const double cpu = threadCpuMs();
        if (lastCpu_ >= 0) {
            cpuPerFrame.push_back(cpu - lastCpu_);
            lastCpu_ = cpu;
            noteSlow(cpuPerFrame.back());
        }
        if (!game)
            if (GameObject* m = GameObject::find("GameManager")) game = m->getComponent<Spelling>();
        const double now = World::current().clock().time();
        if (now < waitUntil) return;
        if (!onBoard) {
            if (static_cast<int>(played.size()) == wordsToPlay) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                waitUntil = 1e9;
                return;
            }
            if (!ready()) return;
            if (played.empty()) {
                if (firstWordShown) firstWordShown();
                lastCpu_ = cpu;
            }
            played.push_back(game->charArray);
            shownAt_ = now;
            onBoard = true;
            box = 0;
            piece = -1;
            used.assign(game->letters.size(), false);
        }
        PointerInput& input = PointerInput::instance();
        if (piece < 0) {
            for (int k = 0; k < game->numWords; ++k)
                if (!used[k] && game->charArray[k] == game->charArray[box]) {
                    piece = k;
                    break;
                }
            used[piece] = true;
            from_ = game->letters[piece]->position().xy();
            to_ = game->placeHolder[box]->position().xy();
            input.downWorld(from_);
            frame = 0;
            return;
        }
        if (++frame <= kDragFrames) {
            const float f = float(frame) / kDragFrames;
            input.moveWorld(from_ + (to_ - from_) * f);
            return;
        }
        input.up();
        piece = -1;
        waitUntil = now + kBetweenDrops;
        if (++box == game->numWords) {
            onBoard = false;
            doneAt_ = now;
            // The hops, the word, the high five and the next word: the ending runs.
            waitUntil = now + game->numWords + 12.5;
        }
    }

    // The slowest frames, with when they came: seconds since the last letter of the word
    // went in (negative: while the word was being spelled, since it was set up).
    struct Slow {
        double ms, at;
        std::string word;
    };
    std::vector<Slow> slowest;

  private:
    void noteSlow(double ms) {
        const double now = World::current().clock().time();
        slowest.push_back(
            {ms, onBoard ? -(now - shownAt_) : now - doneAt_, played.empty() ? "" : played.back()});
        std::sort(slowest.begin(), slowest.end(), [](auto& a, auto& b) { return a.ms > b.ms; });
        if (slowest.size() > 3) slowest.pop_back();
    }
    double shownAt_ = 0, doneAt_ = 0;
    double lastCpu_ = -1;
    Vec2 from_, to_;
};

class BenchHost : public WindowHost {
  public:
    using WindowHost::WindowHost;
    int words = 20;
    std::vector<std::string> played;
    std::vector<double> cpuPerFrame;
    std::vector<Speller::Slow> slowest;

    int run() {
        if (!start()) {
            stop();
            return 1;
        }
        const int status = loop();
        std::puts(stats().line().c_str());
        stop();
        return status;
    }

  protected:
    void worldCreated() override {
        world().scenes().addSceneLoadedListener([this](Scene& scene) {
            if (scene.name() == "GameScene") {
                auto* child = scene.createObject("BenchSpeller")->addComponent<Speller>();
                child->wordsToPlay = words;
                child->firstWordShown = [this] { stats() = FrameStats{}; };
                speller_ = child;
            } else if (scene.name() == "MainMenu" || scene.name() == "ChoosePet") {
                scene.createObject("BenchRoute")->addComponent<ToSpelling>();
            }
        });
    }
    void worldEnding() override {
        if (Speller* s = speller_.get()) {
            played = s->played;
            cpuPerFrame = s->cpuPerFrame;
            slowest = s->slowest;
        }
    }

  private:
    Ref<Speller> speller_;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    int words = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--words" && i + 1 < argc)
            words = std::atoi(argv[++i]);
        else
            args.push_back(a);
    }
    std::string error;
    auto options = wp::HostOptions::parse(args, error);
    if (!options || options->headless) {
        std::fprintf(stderr, "spelling_window_bench: %s\n",
                     options ? "the window host only" : error.c_str());
        return 2;
    }
    options->frameStats = true;
    BenchHost host(*options);
    host.words = words;
    const int status = host.run();
    std::string list;
    for (const auto& w : host.played) list += " " + w;
    auto& cpu = host.cpuPerFrame;
    if (!cpu.empty()) {
        std::sort(cpu.begin(), cpu.end());
        const auto at = [&](double q) {
            return cpu[std::min(cpu.size() - 1, size_t(q * cpu.size()))];
        };
        std::printf("cpu-per-frame: count=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", cpu.size(),
                    at(0.5), at(0.99), cpu.back());
    }
    for (const auto& slow : host.slowest)
        std::printf("slow frame: %.3f ms CPU, word \"%s\", %s %.2f s\n", slow.ms, slow.word.c_str(),
                    slow.at < 0 ? "spelling it, since set-up" : "since its last letter went in",
                    slow.at < 0 ? -slow.at : slow.at);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("words played: %zu:%s\npeak memory: %.1f MiB\n", host.played.size(), list.c_str(),
                usage.ru_maxrss / 1024.0);
    return status == 0 && static_cast<int>(host.played.size()) == words ? 0 : 1;
}
