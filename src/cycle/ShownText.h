#pragma once
// The text a scene object shows, whichever kind of text it carries: a canvas Text (the score
// and question lines) or a world TextRenderer. The game code writes "the text of ScoreText"
// without caring which one the scene put there.
#include <string>
#include <string_view>

namespace wp {

class GameObject;

class ShownText {
  public:
    // Writes the text; false (after a log line naming the object) when it has no text.
    static bool set(GameObject* obj, std::string_view text);
    // The text shown, or "" when the object has no text.
    static std::string get(const GameObject* obj);
    static bool has(const GameObject* obj);
};

}  // namespace wp
