#pragma once
// The voice channel: the spoken question, single words and letters, praise, encouragement
// and the high five's cheer all play on the one sound source of this component's object, so
// a new clip cuts off whatever the voice was saying. Everything is class-level, so any
// component speaks without holding a reference.
//
// A question is a chain of up to four clips: a mini-game queues it with queQuestion and
// runs playQuestion() on itself right after:
//
//   QuestionAnswerAudio::queQuestion("bingo", word, "instructions");
//   startRoutine(QuestionAnswerAudio::playQuestion());
//
// An answer ends what is left of the question: the praise and the encouragement, and the
// scoring of every answer, call dropQuestion(), so a question still being said (first asked,
// repeated, nudged or said again by a hint) says nothing more after the answer. A hint's
// question waits for the encouragement with playQuestionAfterVoice().
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wp {

class QuestionAnswerAudio : public Component {
  public:
    using ClipPtr = std::shared_ptr<const Clip>;

    static inline Ref<SoundSource> audioPlayer;
    static inline ClipPtr negative;     // last encouragement loaded
    static inline ClipPtr positive;     // last praise loaded
    static inline ClipPtr count;        // last word loaded by playWord
    static inline ClipPtr winSound;     // the cheer
    static inline ClipPtr letterSound;  // last letter loaded
    // The queued question, in playing order; null for a slot the chain does not use.
    static inline ClipPtr questionPart1, questionPart2, questionPart3, questionPart4;

    static constexpr int kPraiseClips = 22;
    static constexpr int kEncouragementClips = 10;

    // Loads the chain of a question type (a game key). `objectType` is the word and
    // `objectType2` the variant flag. An unknown type leaves the chain as it was.
    static void queQuestion(std::string_view questionType, std::string_view objectType,
                            std::string_view objectType2);
    // Plays the queued chain back to back. Each slot is read when the routine reaches it,
    // so a chain queued meanwhile changes what a running one plays next.
    static Routine playQuestion();
    // The same chain once the voice has finished what it says now (a hint's question after
    // the encouragement of the miss). The answer's own clips and scoring may come just
    // before or just after it in the same frame; a later answer, a later call of this or a
    // new question drops it.
    static Routine playQuestionAfterVoice();
    // A chain that is playing, or waiting for the voice, says no more: the answer has come.
    static void dropQuestion();

    static void playWord(std::string_view word);
    // A request that names no letter (or one without a recording) leaves the voice alone.
    static void sayLetter(std::string_view letter);
    static void cheer();
    // Any other line on the voice, by content path (a missing clip says nothing).
    static void say(std::string_view path);
    static void playPositiveAudio();
    static void playNegativeAudio();

    // Content paths.
    static std::string wordPath(std::string_view word);
    static std::string letterPath(std::string_view letter);
    static std::string praisePath(int n);
    static std::string encouragementPath(int n);
    static constexpr std::string_view kCheerPath = "audio/win-fx";

    void awake() override;

  private:
    static inline std::uint64_t drops_ = 0;         // dropQuestion calls so far
    static inline std::uint64_t waitingChain_ = 0;  // the newest playQuestionAfterVoice
    static bool voiceBusy();
    static void play(const ClipPtr& clip);
    static bool playable(const ClipPtr& clip) { return clip && !clip->empty(); }
};

}  // namespace wp
