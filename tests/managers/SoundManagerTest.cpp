/*
 * Drives SoundManager against a headless audio backend and reads back what that backend recorded.
 * The fixture registers three clips and wakes the manager; each test then plays through it and
 * compares the lists of heard clips and events. Time passes only through engine.Step, which makes
 * the delayed sound predictable.
 */
#include <gtest/gtest.h>

#include "Core/Exceptions.h"
#include "Managers/SoundManager.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
using namespace DrennGames::FrameWork;
using namespace Platform;

namespace {
struct SoundFixture : ::testing::Test {
    Engine engine;
    SoundManager* sound = nullptr;
    // Members are built in the order they are declared, so engine has to stay above this
    // reference.
    HeadlessAudio& audio = *engine.HeadlessAudioBackend();
    void SetUp() override
    {
        // The node starts inactive so that the clips are registered before the manager wakes;
        // SetActive(true) wakes it, and only then is Instance() asked.
        Node* n = engine.CreateRoot("Sound", false);
        auto* s = n->AddComponent<SoundManager>();
        for (const char* clip : {"line-break-1", "prefect", "bg-music"}) s->AddClip(clip);
        n->SetActive(true);
        sound = SoundManager::Instance();
    }
};
} // namespace

TEST_F(SoundFixture, EffectsOverlapAndFollowTheSwitch)
{
    sound->PlaySound(SoundKey::LineBreak1);
    sound->PlaySound(SoundKey::Voice03);
    sound->PlaySound(SoundKey::Combo20); // no clip registered: nothing
    EXPECT_EQ(audio.Heard, (std::vector<std::string>{"line-break-1", "prefect"}));

    sound->SetSoundSettings(false);
    sound->PlaySound(SoundKey::LineBreak1);
    EXPECT_EQ(audio.Heard.size(), 2u);
    sound->SetSoundSettings(true);
    sound->PlaySound(SoundKey::LineBreak1);
    EXPECT_EQ(audio.Heard.back(), "line-break-1");
    EXPECT_EQ(audio.Heard.size(), 3u);
}

TEST_F(SoundFixture, KeysOutsideTheTablesAreErrors)
{
    EXPECT_THROW(sound->PlaySound(static_cast<SoundKey>(SoundKeyCount)), ArgumentOutOfRangeException);
    // With sound switched off a bad key still throws: the range check is not skipped by the
    // switch.
    sound->SetSoundSettings(false);
    EXPECT_THROW(sound->PlaySound(static_cast<SoundKey>(-1)), ArgumentOutOfRangeException);
    EXPECT_THROW(sound->PlayBGM(static_cast<MusicKey>(2)), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(sound->PlayBGM(MusicKey::None));
}

TEST_F(SoundFixture, MusicLoopsOnceAndStops)
{
    sound->PlayMusic();
    sound->PlayBGM(MusicKey::DefaultMusic); // already playing: nothing changes
    int plays = 0;
    for (const auto& e : audio.Events)
        if (e.kind == AudioEvent::Kind::Play) {
            ++plays;
            EXPECT_EQ(e.clip, "bg-music");
            EXPECT_TRUE(e.loop);
        }
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(sound->MusicChannel()->IsPlaying());
    sound->SetMusicSettings(false);
    EXPECT_FALSE(sound->MusicChannel()->IsPlaying());
    EXPECT_EQ(sound->MusicChannel()->Clip, nullptr);
    sound->PlayMusic(); // switched off: stays silent
    EXPECT_FALSE(sound->MusicChannel()->IsPlaying());
    // Switching music on again restarts it by itself, with no further PlayMusic.
    sound->SetMusicSettings(true);
    EXPECT_TRUE(sound->MusicChannel()->IsPlaying());
}

TEST_F(SoundFixture, DelayedSoundPlaysAfterItsWait)
{
    sound->PlaySoundAsyncRoutine(SoundKey::LineBreak1, 0.5f);
    // Four steps make 0.4 s, short of the 0.5 s wait; the fifth reaches it.
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_TRUE(audio.Heard.empty());
    engine.Step(0.1f);
    EXPECT_EQ(audio.Heard, (std::vector<std::string>{"line-break-1"}));
}
