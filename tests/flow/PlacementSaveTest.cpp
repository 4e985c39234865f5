// The round is written to storage after every placement and revive (one
// transaction per write), so the stored round is always the one after the
// last resolved placement; a save the store refuses is told at once and the
// next placement writes it again.
#include <gtest/gtest.h>

#include "Core/DrennDefines.h"
#include "FlowTestSupport.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/ClassicBot.h"
#include "Rules/RoundSeed.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using namespace FlowTest;
using Defines::DrennDefines;

namespace {

// Compares the round decoded from the engine's preferences with the live one, so a test sees what
// was really written. Both tests make a move, run the clock until it has resolved, then read the
// store. One has a bot play six moves; the other turns the store's writes off and on around three
// placements.
std::optional<ClassicModeData> StoredClassic(Platform::Engine& engine)
{
    const std::string stored = engine.Preferences().GetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA);
    return RecordCodec::Decode<ClassicModeData>(stored);
}

} // namespace

TEST(PlacementSave, EveryResolvedPlacementIsInTheStore)
{
    Classic g;
    RoundSeed::SetRunSeed(4);
    g.Start();
    g.Run(0.3f);
    ClassicBot bot(ClassicBot::Kind::Greedy, 8);
    for (int move = 1; move <= 6; ++move) {
        const auto chosen = bot.ChooseMove(*g.scene.Player, *g.scene.Spawner);
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(ClassicBot::Perform(*g.scene.Player, *g.scene.Spawner, *chosen));
        g.Run(0.4f);
        ASSERT_FALSE(g.scene.Player->IsResolving());
        const auto stored = StoredClassic(*g.engine);
        ASSERT_TRUE(stored) << "nothing stored after placement " << move;
        EXPECT_EQ(*stored, g.Record()) << "after placement " << move;
        // The stored and live rounds could match while both stood still; the move number rules
        // that out.
        EXPECT_EQ(stored->MovesCount, move);
        EXPECT_EQ(stored->ExistBlocks, g.scene.Board->GetFilledBlocksData());
        EXPECT_EQ(stored->Score, g.scene.Controller->CurrentScore());
    }
}

TEST(PlacementSave, ARefusedSaveIsToldAtOnceAndTheNextPlacementWritesIt)
{
    Classic g;
    auto* store = dynamic_cast<Platform::MemoryPreferenceStore*>(&g.engine->Preferences());
    ASSERT_NE(store, nullptr);
    std::vector<std::string> told;
    const int listener =
        UserDataManager::OnSaveFailed.AddListener([&](const std::string& line) { told.push_back(line); });
    g.Start();
    g.Run(0.3f);
    // Single cells at (0, 0), (4, 4) and (7, 7) share no line, and each uses its own tray slot.
    g.ForceTray({Single, Single, Single});
    ASSERT_TRUE(g.Place(0, 0, 0));
    g.Run(0.4f);
    // Holds one move, the state the refused write must leave behind.
    const auto before = StoredClassic(*g.engine);
    ASSERT_TRUE(before);

    store->SetFailWrites(true);
    ASSERT_TRUE(g.Place(1, 4, 4));
    g.Run(0.4f);
    EXPECT_EQ(told.size(), 1u) << "the player is told at the placement that could not be saved";
    EXPECT_EQ(StoredClassic(*g.engine), before) << "the stored round stays whole";

    store->SetFailWrites(false);
    ASSERT_TRUE(g.Place(2, 7, 7));
    g.Run(0.4f);
    EXPECT_EQ(StoredClassic(*g.engine), g.Record()) << "the next placement writes the round";
    // Moves 1, 2 and 3: the refused second one stayed in the live round, so the third write
    // carries both.
    EXPECT_EQ(g.Record().MovesCount, 3);
    EXPECT_EQ(told.size(), 1u);
    // The event is static and its listener refers to the local list, so it must not outlast this
    // test.
    UserDataManager::OnSaveFailed.RemoveListener(listener);
}
