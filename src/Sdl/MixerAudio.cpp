#include "Sdl/MixerAudio.h"

#include <optional>

#include "Sdl/QuietStderr.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Platform/Log.h"

namespace Platform::Sdl {

namespace {
// The first mixer channels are kept for Play (music and other loops); the
// rest are the pool one-shots draw from.
constexpr int DedicatedChannels = 4;
int ToVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

MixerAudio::MixerAudio(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

MixerAudio::~MixerAudio()
{
    if (subsystemOnly_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open()
{
    if (open_) return true;
    // Probing for sound cards is loud on machines without one (ALSA); our own line below says it.
    std::optional<QuietStderr> quiet(std::in_place);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        quiet.reset();
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        quiet.reset();
        Log::Warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); playing silently");
        Mix_Quit();
        // Not now: quitting waits for SDL's device-watching thread to wake
        // (up to a tenth of a second), and this is the start-up, before the
        // first frame. The window's end lets it go.
        subsystemOnly_ = true;
        return false;
    }
    Mix_AllocateChannels(MixerChannels);
    Mix_ReserveChannels(DedicatedChannels);
    open_ = true;
    return true;
}

MixerAudio::Source& MixerAudio::At(int channel) { return sources_[channel]; }

int MixerAudio::DedicatedFor(int channel)
{
    Source& s = At(channel);
    if (s.dedicated < 0 && nextDedicated_ < DedicatedChannels) s.dedicated = nextDedicated_++;
    return s.dedicated;
}

Mix_Chunk* MixerAudio::Clip(const std::string& name)
{
    if (!open_) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool safe =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
    std::string tried;
    if (safe) {
        for (const char* ext : {".wav", ".ogg"}) {
            const fs::path p = fs::path(root_) / "sounds" / (name + ext);
            if (!fs::is_regular_file(p, ec)) continue;
            if (Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str())) {
                clips_[name] = chunk;
                return chunk;
            }
            tried = p.string() + ": " + Mix_GetError();
        }
    }
    missing_.insert(name);
    Log::Warning("sound clip '" + name + "' missing (" +
                 (tried.empty() ? "no file " + (fs::path(root_) / "sounds" / name).string() + ".wav or .ogg" : tried) +
                 "); playing silence");
    return nullptr;
}

void MixerAudio::PlayOneShot(int channel, const std::string& clip, float volume)
{
    if (!open_ || At(channel).muted) return;
    Mix_Chunk* chunk = Clip(clip);
    if (!chunk) return;
    // Any free pool channel; when all are busy the oldest effect gives way.
    int mixer = -1;
    for (int i = DedicatedChannels; i < MixerChannels && mixer < 0; ++i)
        if (!Mix_Playing(i)) mixer = i;
    if (mixer < 0) {
        mixer = DedicatedChannels;
        for (int i = DedicatedChannels; i < MixerChannels; ++i)
            if (startedAt_[i] < startedAt_[mixer]) mixer = i;
    }
    startedAt_[mixer] = ++playCounter_;
    Mix_GroupChannel(mixer, channel);
    Mix_Volume(mixer, ToVolume(volume));
    Mix_PlayChannel(mixer, chunk, 0);
}

void MixerAudio::Play(int channel, const std::string& clip, bool loop, float volume)
{
    if (!open_) return;
    Source& s = At(channel);
    s.volume = volume;
    const int mixer = DedicatedFor(channel);
    if (mixer < 0) return;
    Mix_Chunk* chunk = Clip(clip);
    Mix_HaltChannel(mixer);
    if (!chunk) return;
    Mix_Volume(mixer, s.muted ? 0 : ToVolume(volume));
    Mix_PlayChannel(mixer, chunk, loop ? -1 : 0);
}

void MixerAudio::Stop(int channel)
{
    if (!open_) return;
    Source& s = At(channel);
    if (s.dedicated >= 0) Mix_HaltChannel(s.dedicated);
    Mix_HaltGroup(channel);
}

void MixerAudio::SetMute(int channel, bool mute)
{
    Source& s = At(channel);
    s.muted = mute;
    if (!open_) return;
    // The music keeps running muted, so unmuting resumes it where it is.
    if (s.dedicated >= 0) Mix_Volume(s.dedicated, mute ? 0 : ToVolume(s.volume));
    if (mute) Mix_HaltGroup(channel);
}

bool MixerAudio::IsPlaying(int channel) const
{
    if (!open_) return false;
    auto it = sources_.find(channel);
    if (it != sources_.end() && it->second.dedicated >= 0 && Mix_Playing(it->second.dedicated)) return true;
    if (Mix_GroupNewer(channel) >= 0) return true;
    return false;
}

} // namespace Platform::Sdl
