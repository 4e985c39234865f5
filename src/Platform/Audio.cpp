/*
 * Holds the recording backend and the AudioSource component that drives whichever backend the
 * engine has. A source takes a channel number on first need and names that channel in each
 * request, while the backend keeps the playing and mute state per channel.
 */
#include "Platform/Audio.h"

#include "Platform/Engine.h"

namespace Platform {

HeadlessAudio::Channel& HeadlessAudio::At(int channel)
{
    if (channel < 0) channel = 0;
    // Channels appear on first use: asking for 3 in an empty list makes 0 to 3. Growing may move
    // the list, so a returned reference must not be kept across another At call.
    if (static_cast<size_t>(channel) >= channels_.size()) channels_.resize(static_cast<size_t>(channel) + 1);
    return channels_[static_cast<size_t>(channel)];
}

void HeadlessAudio::PlayOneShot(int channel, const std::string& clip, float)
{
    // Events logs the request even on a muted channel; only Heard depends on the mute state.
    Events.push_back({AudioEvent::Kind::OneShot, channel, clip});
    if (!At(channel).muted) Heard.push_back(clip);
}

void HeadlessAudio::Play(int channel, const std::string& clip, bool loop, float)
{
    Channel& ch = At(channel);
    ch.playing = true;
    ch.loop = loop;
    ch.clip = clip;
    Events.push_back({AudioEvent::Kind::Play, channel, clip, loop});
    if (!ch.muted) Heard.push_back(clip);
}

void HeadlessAudio::Stop(int channel)
{
    Channel& ch = At(channel);
    ch.playing = false;
    // The clip is kept after stopping, so the record names the last one played, or is empty if
    // there was none.
    Events.push_back({AudioEvent::Kind::Stop, channel, ch.clip});
}

void HeadlessAudio::SetMute(int channel, bool mute)
{
    At(channel).muted = mute;
    Events.push_back({mute ? AudioEvent::Kind::Mute : AudioEvent::Kind::Unmute, channel, {}});
}

bool HeadlessAudio::IsPlaying(int channel) const
{
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return false;
    // Headless clips have no length: a looping clip plays until stopped, a
    // single play counts as over at once.
    const Channel& ch = channels_[static_cast<size_t>(channel)];
    return ch.playing && ch.loop;
}

namespace {
int NextChannel()
{
    // One counter serves all sources, so no two are given the same number.
    static int next = 0;
    return next++;
}
} // namespace

void AudioSource::Awake()
{
    if (channel_ < 0) channel_ = NextChannel();
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    // Muting may come before Awake, so the channel is taken here if needed.
    if (channel_ < 0) channel_ = NextChannel();
    node().GetEngine().Audio().SetMute(channel_, mute);
}

void AudioSource::Play()
{
    if (channel_ < 0) channel_ = NextChannel();
    if (!Clip) return;
    node().GetEngine().Audio().Play(channel_, Clip->Name, Loop, Volume);
}

void AudioSource::Stop()
{
    // A source without a channel has sent nothing to stop.
    if (channel_ < 0) return;
    node().GetEngine().Audio().Stop(channel_);
}

void AudioSource::PlayOneShot(const AudioClip& clip)
{
    if (channel_ < 0) channel_ = NextChannel();
    node().GetEngine().Audio().PlayOneShot(channel_, clip.Name, Volume);
}

bool AudioSource::IsPlaying() const { return channel_ >= 0 && node().GetEngine().Audio().IsPlaying(channel_); }

} // namespace Platform
