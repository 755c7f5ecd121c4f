#pragma once
// Every message type the game posts or listens for, with the one data type each carries.
// Posters and listeners name these constants; no message type is spelled anywhere else.
#include <cstdint>
#include <string_view>

namespace wp::msg {

// What a message carries. A listener expects exactly the data kind of its type.
enum class Data { None, String, Int, Float, Bool };

struct Type {
    std::string_view name;
    Data data;
    constexpr operator std::string_view() const { return name; }
};

// Scene changes through the loading screen; data: the scene name.
inline constexpr Type ShowLoading{"SHOWLOADING", Data::String};
// A screen was left (counted by the ad scheduler); data: 1.0.
inline constexpr Type SceneOver{"OnSceneOver", Data::Float};
// An activity was finished (counted by the ad scheduler); data: 1.0, or 8.0 from the test button.
inline constexpr Type QuestionOver{"QUESTIONOVER", Data::Float};
// Answers, for the pet's reactions; data: 1.
inline constexpr Type CorrectAnswer{"CORRECTANSWER", Data::Int};
inline constexpr Type WrongAnswer{"WRONGANSWER", Data::Int};
inline constexpr Type MunchAnswer{"MUNCHANSWER", Data::Int};
// A hint shows on the right piece after misses; data: the word of the question.
inline constexpr Type HintShown{"HINTSHOWN", Data::String};
// Nobody touched the screen for a while during a question, which is asked again; data: the
// word asked ("" when the game has none).
inline constexpr Type IdleReminder{"IDLEREMINDER", Data::String};
// The chosen pet changed; no data is read. (The spelling is the one the game has always used.)
inline constexpr Type CharacterChanged{"CHARCTERCHANGED", Data::None};
// The high-five panel drops in / leaves; data: 1.
inline constexpr Type HighFiveDropDown{"highFiveDropDown", Data::Int};
inline constexpr Type HideHighFive{"HidehideHigh", Data::Int};
// Parent gate: show it for a destination token, hide it, shake it, and its approval.
inline constexpr Type ParentGate{"PARENTGATE", Data::String};
inline constexpr Type ParentGateHide{"PARENTGATEHIDE", Data::Int};
inline constexpr Type ShakeParent{"OnShakeParent", Data::Int};
inline constexpr Type ParentGateReturn{"PARENTGATERETURN", Data::String};
inline constexpr Type GoToLink{"OnGoToLink", Data::Int};
// Shows the rating panel; no data is read.
inline constexpr Type RateUsPopup{"RATEUSPOPUP", Data::None};
// Result of the network check; data: reachable.
inline constexpr Type NetworkCheck{"OnNetWorkCheck", Data::Bool};
// Advert shown notices; data: 1. Nothing listens.
inline constexpr Type AdmobInterstitialShown{"ADMOBINTERSTITIALSHOWN", Data::Int};
inline constexpr Type SuperAwesomeInterstitialShown{"SUPERAWESOMEINTERSTITIALSHOWN", Data::Int};
inline constexpr Type SuperAwesomeVideoShown{"SUPERAWESOMEVIDEOSHOWN", Data::Int};

inline constexpr Type kAll[] = {
    ShowLoading,
    SceneOver,
    QuestionOver,
    CorrectAnswer,
    WrongAnswer,
    MunchAnswer,
    HintShown,
    IdleReminder,
    CharacterChanged,
    HighFiveDropDown,
    HideHighFive,
    ParentGate,
    ParentGateHide,
    ShakeParent,
    ParentGateReturn,
    GoToLink,
    RateUsPopup,
    NetworkCheck,
    AdmobInterstitialShown,
    SuperAwesomeInterstitialShown,
    SuperAwesomeVideoShown,
};

// Destination tokens carried by ParentGate, and return tokens carried by ParentGateReturn.
namespace gate {
inline constexpr std::string_view MwSite = "MWSITE";
inline constexpr std::string_view Rating = "RATING";
inline constexpr std::string_view ContactUs = "CONTACTUS";
inline constexpr std::string_view CrossPromo = "CROSSPROMO";
inline constexpr std::string_view Privacy = "PRIVACY";
inline constexpr std::string_view LikeUs = "LIKEUS";
inline constexpr std::string_view MoreGames = "MOREGAMES";
inline constexpr std::string_view ParentArea = "PARENTAREA";
}  // namespace gate

namespace gateReturn {
inline constexpr std::string_view MwSite = "mwsite";
inline constexpr std::string_view RateMe = "rateme";
inline constexpr std::string_view Privacy = "privacy";
inline constexpr std::string_view LikeUs = "likeus";
inline constexpr std::string_view ContactUs = "contactus";
inline constexpr std::string_view MoreGames = "moregames";
inline constexpr std::string_view ParentArea = "parentarea";
}  // namespace gateReturn

}  // namespace wp::msg
