#pragma once
// The scenes the game loads by name (content/scenes/NAME.json). Code names a scene only
// through these, so a renamed scene is one change here and in its file.
#include <string_view>

namespace wp::scene {

// The first scene at launch: it holds the process-wide objects and decides where to go.
inline constexpr std::string_view Start = "Start";
// Who is playing, when the family has more than one child.
inline constexpr std::string_view ChooseChild = "ChooseChild";
inline constexpr std::string_view ChoosePet = "ChoosePet";
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view ProgressScene = "ProgressScene";
inline constexpr std::string_view GameScene = "GameScene";
inline constexpr std::string_view Settings = "Settings";
inline constexpr std::string_view StickerBook = "StickerBook";
// The grown-ups' area, behind the parent gate.
inline constexpr std::string_view GrownUps = "GrownUps";

}  // namespace wp::scene
