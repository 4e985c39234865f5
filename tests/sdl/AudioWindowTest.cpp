/*
 * Checks sound playback through SDL_mixer on the dummy drivers, with the clips of the real assets
 * folder, and then that a window cannot open without a display. Each audio test gets a newly
 * opened mixer, and the dummy drivers are chosen before it opens. What is playing is asked of the
 * audio object and, for overlapping effects, of SDL_mixer itself.
 */
#include <SDL_mixer.h>

#include "Sdl/GameWindow.h"
#include "Sdl/MixerAudio.h"
#include "SdlTestSupport.h"

using namespace Platform;
using namespace SdlTest;

namespace {
class MixerAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseDummyDrivers(); }
    void SetUp() override
    {
        audio = std::make_unique<Sdl::MixerAudio>(AssetsRoot());
        ASSERT_TRUE(audio->Open()) << "the dummy audio driver should always open";
    }
    std::unique_ptr<Sdl::MixerAudio> audio;
};
// The effects channel number also serves as the SDL_mixer group tag, which is why Mix_GroupCount
// can count its sounds.
constexpr int Effects = 11, Music = 12;
} // namespace

TEST_F(MixerAudioTest, EffectsOverlapMusicLoopsMuteSilences)
{
    audio->PlayOneShot(Effects, "blockchoose", 1.0f);
    audio->PlayOneShot(Effects, "blockplace0", 1.0f);
    EXPECT_EQ(Mix_GroupCount(Effects), 2);
    EXPECT_GE(Mix_Playing(-1), 2) << "two effects should play at once";
    EXPECT_TRUE(audio->IsPlaying(Effects));

    audio->Play(Music, "bg-music", true, 0.8f);
    EXPECT_TRUE(audio->IsPlaying(Music));
    audio->SetMute(Music, true);
    EXPECT_TRUE(audio->IsPlaying(Music)) << "muted music keeps its place";

    audio->SetMute(Effects, true);
    // Muting ends the effects already playing, unlike music, which carries on unheard.
    EXPECT_FALSE(audio->IsPlaying(Effects));
    audio->PlayOneShot(Effects, "blockchoose", 1.0f);
    EXPECT_FALSE(audio->IsPlaying(Effects)) << "a muted channel stays silent";
    audio->SetMute(Effects, false);
    audio->PlayOneShot(Effects, "blockchoose", 1.0f);
    EXPECT_TRUE(audio->IsPlaying(Effects));

    audio->Stop(Music);
    EXPECT_FALSE(audio->IsPlaying(Music));
}

TEST_F(MixerAudioTest, MissingClipIsOneLogLineAndSilence)
{
    LogCapture log;
    for (int i = 0; i < 3; ++i) audio->PlayOneShot(Effects, "no_such_clip", 1.0f);
    audio->Play(Music, "no_such_clip", true, 1.0f);
    // Four requests on two channels, but the missing clip is reported only once.
    EXPECT_EQ(log.CountMentioning("no_such_clip"), 1);
    EXPECT_FALSE(audio->IsPlaying(Effects));
    EXPECT_FALSE(audio->IsPlaying(Music));
    audio->PlayOneShot(Effects, "../sounds/blockchoose", 1.0f);
    EXPECT_FALSE(audio->IsPlaying(Effects)) << "clip names stay inside the sounds folder";
}

TEST(GameWindowTest, WithoutADisplayOpenSaysSo)
{
    UseDummyDrivers();
    Engine engine;
    Sdl::GameWindow window(engine, AssetsRoot());
    std::string error;
    EXPECT_FALSE(window.Open("Plorrix", &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}
