#pragma once
// Spelling a word through the control host: the boxes and letters on screen, and dragging a
// letter onto a box as a finger does.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/ControlClient.h"
#include "e2e/GameRun.h"

namespace wp::e2e {

struct Piece {
    std::string name;
    char letter = '?';
    double x = 0, y = 0;
};

// The boxes left to right and the letter pieces of the word on screen.
inline void readPieces(ControlClient& game, std::vector<Piece>& boxes,
                       std::vector<Piece>& letters) {
    boxes.clear();
    letters.clear();
    for (const nlohmann::json& o : game.objects()) {
        const std::string name = o.value("name", "");
        const std::string sprite = o["sprite"].is_string() ? o["sprite"].get<std::string>() : "";
        Piece p{name, sprite.empty() ? '?' : sprite.back(), o["x"], o["y"]};
        if (name.rfind("SpellingBox", 0) == 0) boxes.push_back(p);
        if (name.rfind("SpellingLetter", 0) == 0) letters.push_back(p);
    }
    std::sort(boxes.begin(), boxes.end(), [](auto& a, auto& b) { return a.x < b.x; });
    std::sort(letters.begin(), letters.end(), [](auto& a, auto& b) {
        return std::stoi(a.name.substr(14)) < std::stoi(b.name.substr(14));
    });
}

inline std::string wordOf(const std::vector<Piece>& letters) {
    std::string w;
    for (auto& l : letters) w += l.letter;
    return w;
}

// Picks the piece up, carries it over a few frames and lets it go on the target.
inline void drag(ControlClient& game, double fromX, double fromY, double toX, double toY) {
    game.expectOk("down " + std::to_string(fromX) + " " + std::to_string(fromY));
    game.advance(kFrame);
    for (double f : {0.3, 0.7, 1.0}) {
        game.expectOk("move " + std::to_string(fromX + (toX - fromX) * f) + " " +
                      std::to_string(fromY + (toY - fromY) * f));
        game.advance(kFrame);
    }
    game.expectOk("up");
}

inline void drag(ControlClient& game, const Piece& from, const Piece& to) {
    drag(game, from.x, from.y, to.x, to.y);
}

// Drags every letter of the word on screen into its box, first letter first; false when no
// word came up within a few seconds. A repeated letter may take any copy left.
inline bool spellWord(ControlClient& game) {
    std::vector<Piece> boxes, letters;
    const bool shown = game.advanceUntil(
        [&](ControlClient& g) {
            readPieces(g, boxes, letters);
            return !letters.empty() && boxes.size() == letters.size();
        },
        10);
    if (!shown) return false;
    const std::string word = wordOf(letters);
    std::vector<bool> used(letters.size(), false);
    for (std::size_t i = 0; i < word.size(); ++i) {
        std::size_t k = 0;
        while (k < letters.size() && (used[k] || letters[k].letter != word[i])) ++k;
        if (k == letters.size()) return false;
        used[k] = true;
        drag(game, letters[k], boxes[i]);
        game.advance(0.25);
    }
    return true;
}

}  // namespace wp::e2e
