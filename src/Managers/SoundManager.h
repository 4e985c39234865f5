#pragma once
// SoundManager: sound effects and the background music by key, honouring the
// player's switches. Effects are one-shots on the effects channel (they
// overlap); music loops on the music channel. Keys become clip names through
// Extensions::ToStringEx; a key outside the table raises
// ArgumentOutOfRangeException even while sound is off. Clips missing from
// audioDictionary (designer data) play nothing.
#include <map>
#include <string>

#include "Core/Enums.h"
#include "Core/Singleton/StaticSceneSingleton.h"
#include "Platform/Audio.h"

namespace DrennGames::FrameWork {

class SoundManager : public StaticSceneSingleton<SoundManager> {
public:
    // Binds the rules' door to the managers (ManagerContentsBackend).
    SoundManager();

    void SetSoundSettings(bool isSoundPlay);
    void SetMusicSettings(bool isMusicPlay);
    void PlaySound(Defines::SoundKey soundKey);
    // Waits delaySeconds (scaled) on this manager, then plays.
    Platform::RoutineHandle PlaySoundAsyncRoutine(Defines::SoundKey key, float delaySeconds);
    void PlayBGM(Defines::MusicKey musicKey);
    void PlayMusic();
    void StopBGM();

    // Designer data: clip name -> clip.
    void AddClip(const std::string& name) { audioDictionary[name] = Platform::AudioClip{name}; }
    std::map<std::string, Platform::AudioClip> audioDictionary;

    bool IsPlaySound() const { return isPlaySound; }
    bool IsPlayBGM() const { return isPlayBGM; }
    Platform::AudioSource* EffectsChannel();
    Platform::AudioSource* MusicChannel();

private:
    Platform::Routine PlaySoundAsync(Defines::SoundKey key, float delaySeconds);
    const Platform::AudioClip* FindClip(const std::string& name) const;

    Platform::AudioSource* effectsChannel = nullptr;
    Platform::AudioSource* musicChannel = nullptr;
    bool isPlaySound = true;
    bool isPlayBGM = true;
};

} // namespace DrennGames::FrameWork
