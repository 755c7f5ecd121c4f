/*
 * Plays the pop of a tapped button and, after it, a spoken clip through one shared sound source.
 * Game names are registered by number first; start() then loads them and the pop into static
 * storage, where the routines find them. Both routines time the second sound by the pop's length,
 * not by watching the source.
 */
#include "app/AudioManager.h"

#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace wp {

WP_COMPONENT(AudioManager, t) {
    t.op("playButtonAudio", &AudioManager::playButtonAudio);
}

namespace {

// The first AudioManager of the loaded scenes (the kept scene too), live or not yet woken.
AudioManager* findService() {
    return AudioManager::firstInLoadedScenes();
}

}  // namespace

std::map<std::int32_t, std::shared_ptr<const Clip>>& AudioManager::miniGamesAudioClip() {
    static std::map<std::int32_t, std::shared_ptr<const Clip>> clips;
    return clips;
}

// Built at the first call, so names can be registered during static initialisation, whatever order
// the source files are initialised in.
std::map<std::int32_t, std::string>& AudioManager::gameNames() {
    static std::map<std::int32_t, std::string> names;
    return names;
}

void AudioManager::nameGame(std::int32_t gameNumber, std::string_view clip) {
    gameNames()[gameNumber] = std::string(clip);
}

const char* AudioManager::gameNameClip(std::int32_t gameNumber) {
    auto it = gameNames().find(gameNumber);
    return it == gameNames().end() ? nullptr : it->second.c_str();
}

AudioManager* AudioManager::instance() {
    // A destroyed service is passed over; its replacement is kept at once, even before its own
    // start() has run.
    if (Instance && !Instance->isDestroyed()) return Instance;
    AudioManager* found = findService();
    if (!found) return nullptr;
    Instance = found;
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
    // awake() does not call keep(), so a service not reached through instance() is kept from here.
    keep();
    audioPlayer = getComponent<SoundSource>();
    if (!audioPlayer) Log::write("AudioManager: no SoundSource on " + gameObject().path());
    popClip = ContentLoader::instance().clip(kPopClip);
    auto& clips = miniGamesAudioClip();
    for (const auto& [number, clip] : gameNames())
        clips[number] = ContentLoader::instance().clip(clip);
}

void AudioManager::playPopButton() {
    if (SoundSource* s = audioPlayer.get(); s && popClip) s->play(popClip);
}

void AudioManager::playAfterPop(std::shared_ptr<const Clip> clip) {
    if (!clip) return;
    if (AudioManager* service = instance())
        service->startRoutine(service->afterPop(std::move(clip)));
}

Routine AudioManager::afterPop(std::shared_ptr<const Clip> clip) {
    // A pop of 0.3 s delays the clip by 0.3 s; without a pop the wait is 0. The source is fetched
    // only after the wait, since it may go meanwhile.
    co_await wait(popClip ? popClip->length : 0.0);
    if (SoundSource* s = audioPlayer.get(); s && clip) s->play(clip);
}

void AudioManager::playButtonAudio(int buttonNumber) {
    miniGameAudioCoroutine = gameButtonRoutine(buttonNumber);
}

Routine AudioManager::gameButtonRoutine(std::int32_t buttonNumber) {
    playPopButton();
    co_await wait(popClip ? popClip->length : 0.0);
    auto& clips = miniGamesAudioClip();
    // A number with no entry gets the pop alone.
    auto it = clips.find(buttonNumber);
    if (it != clips.end())
        if (SoundSource* s = audioPlayer.get()) s->play(it->second);
}

}  // namespace wp
