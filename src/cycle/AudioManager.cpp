/*
 * Runs the button sounds through static state that one live component fills in. That component's
 * start() keeps its object across scene loads, binds the sound source and loads the pop and the
 * game names; the static play functions then work without a pointer to it. Until start() has run
 * they make no sound.
 */
#include "cycle/AudioManager.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

WP_COMPONENT(AudioManager, t) {
    t.op("playButtonAudio", &AudioManager::playButtonAudio);
}

namespace {

struct NamedGame {
    std::int32_t number;
    const char* clip;
};
constexpr NamedGame kGameNames[] = {
    {1, "audio/questions/pop-balloon"}, {2, "audio/questions/first-words"},
    {3, "audio/questions/bingo"},       {4, "audio/questions/memory-game"},
    {5, "audio/questions/spelling"},    {6, "audio/questions/flashcards"},
};

// The first AudioManager of the loaded scenes (the kept scene too), live or not yet woken.
AudioManager* findService() {
    return AudioManager::firstInLoadedScenes();
}

}  // namespace

std::map<std::int32_t, std::shared_ptr<const Clip>>& AudioManager::miniGamesAudioClip() {
    static std::map<std::int32_t, std::shared_ptr<const Clip>> clips;
    return clips;
}

const char* AudioManager::gameNameClip(std::int32_t gameNumber) {
    for (const auto& g : kGameNames)
        if (g.number == gameNumber) return g.clip;
    // A number outside the table gives nullptr, so callers must check before using the path.
    return nullptr;
}

AudioManager* AudioManager::instance() {
    // The pointer may still be set after its object was destroyed, so both are checked before
    // searching again.
    if (Instance && !Instance->isDestroyed()) return Instance;
    AudioManager* found = findService();
    if (!found) return nullptr;
    Instance = found;
    // The service found may not have started yet, so it is kept here rather than left to start(),
    // which a scene load could forestall.
    found->keep();
    return found;
}

void AudioManager::awake() {
    claimInstance();
}

void AudioManager::keep() {
    if (World::exists()) World::current().scenes().dontDestroyOnLoad(&gameObject());
}

void AudioManager::start() {
    // A copy that lost to the live service still gets its first frame before it goes.
    if (Instance != this) return;
    keep();
    audioPlayer = getComponent<SoundSource>();
    if (!audioPlayer) Log::write("AudioManager: no SoundSource on " + gameObject().path());
    popClip = ContentLoader::instance().clip(kPopClip);
    auto& clips = miniGamesAudioClip();
    for (const auto& g : kGameNames) clips[g.number] = ContentLoader::instance().clip(g.clip);
}

void AudioManager::playPopButton() {
    // Does nothing until start() has set both the source and the clip.
    if (SoundSource* s = audioPlayer.get(); s && popClip) s->play(popClip);
}

void AudioManager::playButtonAudio(int buttonNumber) {
    // A second press replaces the routine prepared by the first.
    miniGameAudioCoroutine = gameButtonRoutine(buttonNumber);
}

Routine AudioManager::gameButtonRoutine(std::int32_t buttonNumber) {
    playPopButton();
    // The pop and the name share one source, so starting the name at once would cut the pop off.
    // With no pop clip the wait is 0.
    co_await wait(popClip ? popClip->length : 0.0);
    auto& clips = miniGamesAudioClip();
    // Uses find because indexing would add an empty entry for an unknown number; button 7, for
    // example, gives only the pop.
    auto it = clips.find(buttonNumber);
    if (it != clips.end())
        if (SoundSource* s = audioPlayer.get()) s->play(it->second);
}

}  // namespace wp
