#pragma once
// MixerAudio: the Platform audio interface on SDL2_mixer. Each AudioSource
// channel of the game maps to mixer channels of its own: one-shots go to any
// free mixer channel of that source's group, so effects overlap; Play (the
// music, looping) takes one dedicated mixer channel. Mute silences what the
// source is playing and keeps new one-shots silent until unmuted.
// Clips are <root>/sounds/<name>.wav (or .ogg), loaded on first use and kept;
// a missing or broken clip is logged once and plays as silence.
// Without an audio device Open() fails and every call is a quiet no-op.
#include <map>
#include <set>
#include <string>

#include "Platform/Audio.h"

struct Mix_Chunk;

namespace Platform::Sdl {

class MixerAudio : public IAudioBackend {
public:
    explicit MixerAudio(std::string assetsRoot);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the device; false (logged) when there is none.
    bool Open();
    bool IsOpen() const { return open_; }

    void PlayOneShot(int channel, const std::string& clip, float volume) override;
    void Play(int channel, const std::string& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetMute(int channel, bool mute) override;
    bool IsPlaying(int channel) const override;

    // Loads (or finds) a clip; null when missing. Public for tests.
    Mix_Chunk* Clip(const std::string& name);

    static constexpr int MixerChannels = 32;

private:
    struct Source {
        int dedicated = -1; // mixer channel of Play
        bool muted = false;
        float volume = 1.0f;
    };
    Source& At(int channel);
    int DedicatedFor(int channel);
    void Reserve();

    std::string root_;
    bool open_ = false;
    // SDL's audio is up but no device opened: it is let go with the program.
    bool subsystemOnly_ = false;
    std::map<std::string, Mix_Chunk*> clips_;
    std::set<std::string> missing_;
    std::map<int, Source> sources_;
    int nextDedicated_ = 0;
    long long startedAt_[MixerChannels] = {};
    long long playCounter_ = 0;
};

} // namespace Platform::Sdl
