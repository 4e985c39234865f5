#pragma once
// Audio: clips are known by name; an AudioSource component is one channel
// (the game has an effects channel and a looping music channel). Sources
// forward to the engine's IAudioBackend; the headless backend records every
// request, so tests assert what was played.
#include <string>
#include <vector>

#include "Platform/Component.h"

namespace Platform {

struct AudioClip {
    std::string Name;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void PlayOneShot(int channel, const std::string& clip, float volume) = 0;
    virtual void Play(int channel, const std::string& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetMute(int channel, bool mute) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

// What the headless backend saw, in order.
struct AudioEvent {
    enum class Kind { OneShot, Play, Stop, Mute, Unmute } kind;
    int channel;
    std::string clip;
    bool loop = false;
};

class HeadlessAudio : public IAudioBackend {
public:
    void PlayOneShot(int channel, const std::string& clip, float volume) override;
    void Play(int channel, const std::string& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetMute(int channel, bool mute) override;
    bool IsPlaying(int channel) const override;

    std::vector<AudioEvent> Events;
    // Clip names of one-shots and plays that were audible (channel not muted).
    std::vector<std::string> Heard;
    void ClearRecords()
    {
        Events.clear();
        Heard.clear();
    }

private:
    struct Channel {
        bool playing = false;
        bool loop = false;
        bool muted = false;
        std::string clip;
    };
    Channel& At(int channel);
    std::vector<Channel> channels_;
};

class AudioSource : public Cloneable<AudioSource> {
public:
    const AudioClip* Clip = nullptr;
    bool Loop = false;
    float Volume = 1.0f;

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    void Play();
    void Stop();
    void PlayOneShot(const AudioClip& clip);
    bool IsPlaying() const;
    int Channel() const { return channel_; }

    void Awake() override;

private:
    int channel_ = -1;
    bool mute_ = false;
};

} // namespace Platform
