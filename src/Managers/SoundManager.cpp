/*
 * Plays effects and music through two audio sources, each created on a child node when first asked
 * for. PlaySound and PlayBGM take the same path: key to clip name, the player's switch, clip
 * lookup, then the channel. The sound switch mutes its channel, while the music switch stops the
 * track or starts the default one.
 */
#include "Managers/SoundManager.h"
#include "Managers/ManagerContentsBackend.h"

#include "Core/Extensions.h"

namespace DrennGames::FrameWork {

SoundManager::SoundManager() { ManagerContentsBackend::Bind(); }

using namespace DrennGames::Defines;

Platform::AudioSource* SoundManager::EffectsChannel()
{
    if (!effectsChannel) effectsChannel = node().CreateChild("EffectsChannel")->AddComponent<Platform::AudioSource>();
    return effectsChannel;
}

Platform::AudioSource* SoundManager::MusicChannel()
{
    if (!musicChannel) {
        musicChannel = node().CreateChild("MusicChannel")->AddComponent<Platform::AudioSource>();
        musicChannel->Loop = true;
    }
    return musicChannel;
}

const Platform::AudioClip* SoundManager::FindClip(const std::string& name) const
{
    auto it = audioDictionary.find(name);
    // The result points into the map and the music channel holds on to it, so an entry must not be
    // erased while its track is set. Adding other clips does not move it.
    return it == audioDictionary.end() ? nullptr : &it->second;
}

void SoundManager::SetSoundSettings(bool isSoundPlay)
{
    isPlaySound = isSoundPlay;
    EffectsChannel()->SetMute(!isSoundPlay);
}

void SoundManager::SetMusicSettings(bool isMusicPlay)
{
    // Set before PlayMusic, because PlayBGM returns early while the flag is false.
    isPlayBGM = isMusicPlay;
    if (isMusicPlay)
        PlayMusic();
    else
        StopBGM();
}

void SoundManager::PlaySound(SoundKey soundKey)
{
    const std::string name = Extensions::ToStringEx(soundKey);
    if (!isPlaySound) return;
    if (const auto* clip = FindClip(name)) EffectsChannel()->PlayOneShot(*clip);
}

Platform::Routine SoundManager::PlaySoundAsync(SoundKey key, float delaySeconds)
{
    // The sound switch is read after the wait, so turning sound off meanwhile silences the effect.
    co_await Platform::WaitForSeconds(delaySeconds);
    PlaySound(key);
}

Platform::RoutineHandle SoundManager::PlaySoundAsyncRoutine(SoundKey key, float delaySeconds)
{
    return StartCoroutine(PlaySoundAsync(key, delaySeconds));
}

void SoundManager::PlayBGM(MusicKey musicKey)
{
    const std::string name = Extensions::ToStringEx(musicKey);
    if (!isPlayBGM) return;
    const auto* clip = FindClip(name);
    if (!clip) return;
    Platform::AudioSource* music = MusicChannel();
    // A running track is kept even when another key is asked for; changing tracks needs StopBGM
    // first.
    if (music->IsPlaying()) return;
    music->Stop();
    music->Clip = clip;
    music->Loop = true;
    music->Play();
}

void SoundManager::PlayMusic() { PlayBGM(MusicKey::DefaultMusic); }

void SoundManager::StopBGM()
{
    Platform::AudioSource* music = MusicChannel();
    music->Stop();
    music->Clip = nullptr;
}

} // namespace DrennGames::FrameWork
