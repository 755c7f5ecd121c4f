#include "cycle/QuestionAnswerAudio.h"

#include "cycle/GameRules.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace wp {

WP_COMPONENT(QuestionAnswerAudio, t) {
    (void)t;
}

namespace {

using ClipPtr = QuestionAnswerAudio::ClipPtr;

ClipPtr load(std::string_view path) {
    return ContentLoader::instance().clip(path);
}

ClipPtr word(std::string_view w) {
    // No word, no clip: an empty slot rather than a look-up of the bare folder.
    if (w.empty()) return nullptr;
    return load(QuestionAnswerAudio::wordPath(w));
}

}  // namespace

void QuestionAnswerAudio::awake() {
    audioPlayer = getComponent<SoundSource>();
    if (!audioPlayer) Log::write("QuestionAnswerAudio: no SoundSource on " + name());
    if (SoundSource* s = audioPlayer.get()) s->setGroup(SoundSource::Group::Voice);
}

std::string QuestionAnswerAudio::wordPath(std::string_view w) {
    return "audio/dolch/" + std::string(w);
}
std::string QuestionAnswerAudio::letterPath(std::string_view l) {
    return "audio/letters/" + std::string(l);
}
std::string QuestionAnswerAudio::praisePath(int n) {
    return "audio/positive/positive-" + std::to_string(n);
}
std::string QuestionAnswerAudio::encouragementPath(int n) {
    return "audio/negative/negative-" + std::to_string(n);
}

void QuestionAnswerAudio::queQuestion(std::string_view questionType, std::string_view objectType,
                                      std::string_view objectType2) {
    const GameRules* rules = GameRules::find(questionType);
    if (!rules) {
        Log::write("queQuestion: unknown question type \"" + std::string(questionType) +
                   "\"; the queued question stays as it was");
        return;
    }
    ClipPtr chain[4];
    int k = 0;
    for (std::string_view part : rules->question(objectType2)) {
        if (k == 4) break;  // a chain has four slots
        chain[k++] = part == GameRules::kWord ? word(objectType) : load(part);
    }
    questionPart1 = std::move(chain[0]);
    questionPart2 = std::move(chain[1]);
    questionPart3 = std::move(chain[2]);
    questionPart4 = std::move(chain[3]);
}

Routine QuestionAnswerAudio::playQuestion() {
    const std::uint64_t drops = drops_;
    ClipPtr* const slots[] = {&questionPart1, &questionPart2, &questionPart3, &questionPart4};
    constexpr int kSlots = 4;
    const auto playableFrom = [&](int k) {
        for (int i = k; i < kSlots; ++i)
            if (playable(*slots[i])) return true;
        return false;
    };
    // A slot without a clip (a word with no recording, a prompt that failed to load) is
    // skipped: the rest of the chain still plays, so the word is never lost behind it.
    double playing = 0;  // length of the clip just started
    for (int k = 0; k < kSlots; ++k) {
        if (k > 0) {
            if (!playableFrom(k)) co_return;
            if (playing > 0) co_await wait(playing);
            if (drops != drops_) co_return;  // answered meanwhile
        }
        const ClipPtr clip = *slots[k];  // read when the chain gets here
        playing = 0;
        if (playable(clip)) {
            play(clip);
            playing = clip->length;
        }
    }
}

Routine QuestionAnswerAudio::playQuestionAfterVoice() {
    const std::uint64_t chain = ++waitingChain_;
    // The verdict of the answer that brought this on may be spoken later in this frame.
    co_await nextFrame();
    const std::uint64_t drops = drops_;
    while (voiceBusy()) {
        co_await nextFrame();
        if (drops != drops_ || chain != waitingChain_) co_return;
    }
    if (drops != drops_ || chain != waitingChain_) co_return;
    co_await playQuestion();
}

void QuestionAnswerAudio::dropQuestion() {
    ++drops_;
}

bool QuestionAnswerAudio::voiceBusy() {
    const SoundSource* source = audioPlayer.get();
    return source && source->isPlaying();
}

void QuestionAnswerAudio::play(const ClipPtr& clip) {
    SoundSource* source = audioPlayer.get();
    if (!source) {
        Log::write("QuestionAnswerAudio: no voice channel; " + (clip ? clip->path : "") +
                   " not played");
        return;
    }
    source->play(clip);
}

void QuestionAnswerAudio::playWord(std::string_view w) {
    count = load(wordPath(w));
    play(count);
}

void QuestionAnswerAudio::sayLetter(std::string_view letter) {
    // Word pieces carry no letter: touching one must not cut off the question being spoken.
    if (letter.empty()) return;
    ClipPtr clip = load(letterPath(letter));
    if (!playable(clip)) return;
    letterSound = std::move(clip);
    play(letterSound);
}

void QuestionAnswerAudio::cheer() {
    winSound = load(kCheerPath);
    play(winSound);
}

void QuestionAnswerAudio::say(std::string_view path) {
    play(load(path));
}

void QuestionAnswerAudio::playPositiveAudio() {
    dropQuestion();
    positive = load(praisePath(Random::range(1, kPraiseClips + 1)));
    play(positive);
}

void QuestionAnswerAudio::playNegativeAudio() {
    dropQuestion();
    negative = load(encouragementPath(Random::range(1, kEncouragementClips + 1)));
    play(negative);
}

}  // namespace wp
