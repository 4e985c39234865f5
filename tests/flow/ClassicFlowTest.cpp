/*
 * Plays classic rounds in a test scene and checks what the player would meet: tutorial, scoring,
 * game over, revive, result, resuming and input. A test builds a Classic, calls Start and moves
 * the scene's time on with Run. Changes to the stored record come before Start, which reads them;
 * forced trays and hand-filled cells come after it. Delays are pinned down by running to just
 * short of the moment, checking, and then running just past it. Some tests call the controller
 * directly to reach a state without playing up to it.
 */
#include <gtest/gtest.h>

#include "Core/DrennDefines.h"

#include "Utils/RecordCodec.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Core/Extensions.h"
#include "FlowTestSupport.h"
#include "Managers/GameManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/SoundManager.h"
#include "Rules/RoundSeed.h"
#include "Services/AdvertisingManager.h"
#include "UI/GamePlayUI.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"

using namespace FlowTest;

namespace {

// Every cell filled but (r + c) % 3 == 0: each row and column keeps two or
// three lone holes, so a single breaks nothing and no 2x2 fits anywhere.
void FillLonelyHoles(Classic& g)
{
    // Row 0 has its holes at columns 0, 3 and 6, row 1 at 2 and 5: 21 holes and 43 filled cells in
    // all. A Single at (0, 0) leaves two holes in row 0 and two in column 0, so no line clears and
    // the board stays blocked for Square2.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 3 != 0) g.Fill(r, c);
}

} // namespace

// Wave 0 asks for two columns, wave 1 for three rows, wave 2 for two of each, and at wave 3 a
// placement without lines is fine. The total does not count: one row and one column in wave 0 are
// two lines as well, yet are refused.
TEST(Tutorial, PlacementRuleByWave)
{
    struct Case {
        int wave, rows, columns;
        bool allowed;
    };
    for (const Case& c :
         {Case{0, 3, 1, false}, Case{0, 0, 2, true}, Case{0, 1, 1, false}, Case{1, 2, 5, false}, Case{1, 3, 0, true},
          Case{2, 2, 1, false}, Case{2, 1, 2, false}, Case{2, 2, 2, true}, Case{3, 0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " rows " << c.rows << " columns " << c.columns);
        EXPECT_EQ(ClassicTutorial::IsPlaceableAtTutorial(c.wave, c.rows, c.columns), c.allowed);
    }
}

TEST(Tutorial, ThreeLessonsRefuseOtherPlacementsThenEnd)
{
    // The lessons must come out the same whether the test's scripted tray or the game's own
    // spawner deals the shapes.
    for (const bool scriptedTray : {true, false}) {
        SCOPED_TRACE(scriptedTray ? "scripted tray" : "the game's spawner");
        Classic g(false, scriptedTray);
        g.Start();
        ASSERT_TRUE(g.scene.Player->IsTutorialMode());

        struct Lesson {
            int shape, guideCells, refusedRow, refusedColumn, row, column, lines;
        };
        // The guide cells are the lines to be completed less the gap. Two columns lacking one cell
        // each: 2 * 7 = 14. Three rows: 3 * 7 = 21. Two rows and two columns cover 16 + 16 - 4 =
        // 28 cells, less the 2x2 gap = 24. The refused places are free cells where the shape fits
        // but completes none of these lines.
        const Lesson lessons[] = {
            {Line2H, 14, 0, 0, 4, 3, 2}, {Line3V, 21, 5, 5, 2, 5, 3}, {Square2, 24, 0, 0, 3, 3, 4}};
        int wave = 0;
        for (const Lesson& lesson : lessons) {
            SCOPED_TRACE(testing::Message() << "wave " << wave);
            g.Run(1.1f);
            // A lesson's shape lies alone in the middle slot; -1 stands for an empty one.
            EXPECT_EQ(g.TrayIds(), (std::vector<int>{-1, lesson.shape, -1}));
            EXPECT_EQ(g.scene.Spawner->GetWaveCount(), wave);
            EXPECT_EQ(g.FilledCount(), lesson.guideCells) << "the lesson's guide blocks";
            EXPECT_FALSE(g.Place(1, lesson.refusedRow, lesson.refusedColumn)) << "fits, but teaches nothing";
            EXPECT_EQ(g.FilledCount(), lesson.guideCells);
            // A refused placement is not a move. Each lesson takes one accepted move, so before it
            // the move count equals the wave.
            EXPECT_EQ(g.scene.Player->MovesCount(), wave);
            g.Run(0.3f); // the refused shape flies back to its slot
            EXPECT_TRUE(g.Place(1, lesson.row, lesson.column));
            g.Run(0.2f);
            ASSERT_FALSE(g.scene.HeadlessUi->Popups.empty());
            EXPECT_EQ(g.scene.HeadlessUi->Popups.back(), "lines:" + std::to_string(lesson.lines));
            ++wave;
        }
        // The third lesson ends the tutorial by itself: it is marked as played in the user data,
        // input is free, and the wave count goes on from 3.
        EXPECT_FALSE(g.scene.Player->IsTutorialMode());
        EXPECT_TRUE(Classic::Data().UserData.IsPlayedTutorial);
        EXPECT_FALSE(g.scene.Player->IsLockedInput());
        EXPECT_EQ(g.scene.Spawner->GetWaveCount(), 3);
        EXPECT_FALSE(g.scene.Spawner->GetSpawnedShapes().empty()) << "an ordinary wave follows";
        EXPECT_GT(g.scene.Controller->CurrentScore(), 0);
    }
}

TEST(Tutorial, FingerShowsTheLessonAfterAPauseAndHidesWhileHolding)
{
    Classic g(false);
    g.Start();
    // The finger comes 1.2 s into the lesson, so 1.0 s is still too early and 1.3 s is past it.
    g.Run(1.0f);
    EXPECT_TRUE(g.scene.Player->tutorial.FingerAnimationPlaying().empty());
    g.Run(0.3f);
    EXPECT_EQ(g.scene.Player->tutorial.FingerAnimationPlaying(), "tutorial_finger_anim_2");
    Shape* shape = g.scene.Spawner->GetShapeInSlot(1);
    // The shape is picked up and not released: holding it alone must hide the finger.
    ASSERT_TRUE(g.scene.Player->SelectShape(shape, shape->GetNode()->Position()));
    g.Run(0.05f);
    EXPECT_FALSE(g.scene.Player->tutorial.tutorialFinger->ActiveSelf());
}

TEST(Tutorial, BotAndFingerBothGoForTheLessonsGap)
{
    Classic g(false, false);
    g.Start();
    // The distance between neighbouring cells. Tolerances below are fractions of it, so they do
    // not depend on how large the board is drawn.
    const float pitch =
        Platform::Vector3::Distance(g.At(0, 0)->GetNode()->Position(), g.At(0, 1)->GetNode()->Position());
    ASSERT_GT(pitch, 0.0f);
    using Cells = std::vector<std::pair<int, int>>;
    // The cells that the three lesson shapes have to fill, listed by row and then column, the
    // order in which the cells found are sorted before comparing.
    const Cells gaps[] = {{{4, 3}, {4, 4}}, {{2, 5}, {3, 5}, {4, 5}}, {{3, 3}, {3, 4}, {4, 3}, {4, 4}}};
    ClassicBot bot(ClassicBot::Kind::Random, 9);
    for (size_t lesson = 0; lesson < std::size(gaps); ++lesson) {
        SCOPED_TRACE(testing::Message() << "lesson " << lesson + 1);
        const Cells& gap = gaps[lesson];
        // The finger appears 1.2 s into the lesson, on the lesson's shape.
        Platform::Node* finger = nullptr;
        // Waits at most 120 frames, 2 s, and stops at the first frame that shows the finger, so
        // that its position is read at the start of the drag. The node is fetched anew each frame
        // as it may still be null at first.
        for (int frame = 0; frame < 120 && !(finger && finger->ActiveSelf()); ++frame) {
            g.Run(1.0f / 60.0f);
            finger = g.scene.Player->tutorial.tutorialFinger;
        }
        ASSERT_TRUE(finger && finger->ActiveSelf());
        Shape* shape = g.scene.Spawner->GetShapeInSlot(1);
        ASSERT_NE(shape, nullptr);
        EXPECT_LT(Platform::Vector3::Distance(finger->Position(), shape->GetNode()->Position()), 0.25f * pitch);

        const auto taught = g.scene.Player->tutorial.FindTutorialPlacement(*g.scene.Player);
        ASSERT_TRUE(taught.has_value());
        EXPECT_EQ(taught->shape, shape);
        Cells cells;
        for (const Block* cell : taught->cells) cells.emplace_back(cell->RowId, cell->ColumnId);
        std::sort(cells.begin(), cells.end());
        EXPECT_EQ(cells, gap);

        // Its drag ends on the middle of the gap (the tip is the finger's pivot),
        // taken once the board has stopped shaking from the lesson before.
        Platform::Vector3 gapCentre{};
        for (auto [r, c] : gap) gapCentre += g.At(r, c)->GetNode()->Position();
        gapCentre = gapCentre / static_cast<float>(gap.size());
        // Keeps the nearest approach over one second, since the finger passes the gap at a moment
        // the test does not know. At six cells a second, say, one step moves it 0.01 of a cell,
        // well inside the 0.05 allowed; a 60th of a second would move it 0.1.
        float closest = 1e9f;
        for (int step = 0; step < 600; ++step) { // fine steps: the drag is several cells a second
            g.engine->RunFor(1.0f / 600.0f, 1.0f / 600.0f);
            closest = std::min(closest, Platform::Vector3::Distance(finger->Position(), gapCentre));
        }
        EXPECT_LT(closest, 0.05f * pitch);

        // Of everything that fits, the bot is offered only the lesson.
        const auto moves = ClassicBot::ListMoves(*g.scene.Player, *g.scene.Spawner);
        // With a single move on offer, the random bot's seed cannot change the outcome.
        ASSERT_EQ(moves.size(), 1u);
        const auto move = bot.ChooseMove(*g.scene.Player, *g.scene.Spawner);
        ASSERT_TRUE(move.has_value());
        ASSERT_TRUE(ClassicBot::Perform(*g.scene.Player, *g.scene.Spawner, *move)) << "the tutorial takes it";
        g.Run(0.2f);
        EXPECT_FALSE(finger->ActiveSelf()) << "hidden once the lesson is played";
    }
    EXPECT_FALSE(g.scene.Player->IsTutorialMode());
    // Once the tutorial is over there is no taught placement, and the list is no longer narrowed
    // to one.
    EXPECT_FALSE(g.scene.Player->tutorial.FindTutorialPlacement(*g.scene.Player).has_value());
    EXPECT_GT(ClassicBot::ListMoves(*g.scene.Player, *g.scene.Spawner).size(), 1u) << "a normal round: any fit goes";
}

TEST(RoundFlow, RefillComesBeforeTheNoSpaceCheck)
{
    struct Case {
        const char* what;
        int nextShape;
        bool gameOver;
    };
    // The Single is the last shape in the tray, so placing it brings the queued wave. The next
    // Single still finds one of the 20 holes left; Square2 finds none and the round ends. A check
    // made before the refill would have had no shape to judge.
    for (const Case& c : {Case{"the new wave fits", Single, false}, Case{"the new wave does not fit", Square2, true}}) {
        SCOPED_TRACE(c.what);
        Classic g;
        g.Start();
        g.Run(0.3f);
        FillLonelyHoles(g);
        g.ForceTray({Single, -1, -1});
        g.Queue({c.nextShape, -1, -1});
        ASSERT_TRUE(g.Place(0, 0, 0));
        EXPECT_EQ(g.TrayIds()[0], c.nextShape) << "refilled before the check";
        // Longer than the 0.2 s between the placement and the game over, so a round that is still
        // running here has passed the check.
        g.Run(0.5f);
        EXPECT_EQ(g.scene.Controller->IsGameStateEnded, c.gameOver);
    }
}

TEST(RoundFlow, GameOverComesTwoTenthsAfterTheFillingPlacement)
{
    Classic g;
    g.Start();
    g.Run(0.3f);
    FillLonelyHoles(g);
    // After the Single is placed, Square2 is what remains. The tray is not empty, so no new wave
    // comes to the rescue, and Square2 fits nowhere.
    g.ForceTray({Single, Square2, -1});
    ASSERT_TRUE(g.Place(0, 0, 0));
    EXPECT_TRUE(g.scene.Player->IsLockedInput()) << "locked at once";
    EXPECT_FALSE(g.Place(1, 0, 0)) << "nothing can be picked up meanwhile";
    // 0.15 s is short of the 0.2 s delay; the next 0.1 s brings the total to 0.25 s, past it.
    g.Run(0.15f);
    EXPECT_FALSE(g.scene.Controller->IsGameStateEnded);
    g.Run(0.1f);
    EXPECT_TRUE(g.scene.Controller->IsGameStateEnded);
}

TEST(RoundFlow, ScoreComboAndPopupsOfAClearingStreak)
{
    Classic g;
    g.Start();
    g.Run(0.3f);
    // Both rows lack just columns 0 and 1, so each Line2H completes one row. The columns hold two
    // cells at most and never clear.
    for (int c = 2; c < 8; ++c) {
        g.Fill(0, c);
        g.Fill(1, c);
    }
    // The Single stays unused, so that the tray does not run empty and deal a new wave in the
    // middle of the streak.
    g.ForceTray({Line2H, Line2H, Single});
    ASSERT_TRUE(g.Place(0, 0, 0)); // row 0: arms the combo
    g.Run(0.3f);
    // Two cells placed and 10 for the row. The first clear earns no combo points; the second adds
    // 2 + 10 + 20 = 32, which makes 44.
    EXPECT_EQ(g.scene.Controller->CurrentScore(), 2 + 10);
    ASSERT_TRUE(g.Place(1, 1, 0)); // row 1: combo 1
    g.Run(0.3f);
    EXPECT_EQ(g.scene.Controller->CurrentScore(), 12 + 2 + 10 + 20);
    EXPECT_EQ(g.scene.HeadlessUi->ComboText, "COMBO 1");
    // The popups of both clears in order: points (lines + combo), then the combo, then the lines.
    // The first clear has no combo entry because its count is still 0.
    EXPECT_EQ(g.scene.HeadlessUi->Popups,
              (std::vector<std::string>{"points:10+0", "lines:1", "points:10+20", "combo:1", "lines:1"}));
    EXPECT_EQ(g.Record().Score, 44) << "the record follows every placement";
    EXPECT_TRUE(g.Record().IsExistPlayData);
}

TEST(Revive, OfferedOnceAndNeverWithin180Seconds)
{
    Classic g;
    AdvertisingManager::Instance()->Init();
    g.Start();
    g.Run(1.0f);
    // A premise of the test: with an ad ready, an offer that fails to come below is down to the
    // revive rules.
    ASSERT_TRUE(AdvertisingManager::Instance()->IsRewardedAdReady());
    auto& ui = *g.scene.HeadlessUi;
    GameSceneBase& scene = *g.scene.Controller;

    scene.OnGameOver();
    EXPECT_EQ(ui.ReviveOffers, 1);
    EXPECT_TRUE(scene.IsGameStateEnded);
    scene.OnRevive();
    scene.OnRevive(); // a late second answer revives nothing more
    EXPECT_EQ(scene.ReviveCount(), 1);
    EXPECT_FALSE(scene.IsGameStateEnded);
    EXPECT_FALSE(g.scene.Player->IsLockedInput());
    EXPECT_FLOAT_EQ(scene.ReviveDelaySeconds(), 180.0f);

    // The second game over of the same round goes to the result without an offer. It opens after
    // 2.5 s, so 3 s are enough to see it.
    scene.OnGameOver();
    EXPECT_EQ(ui.ReviveOffers, 1) << "one revive per round";
    g.Run(3.0f);
    EXPECT_TRUE(ui.LastResult.IsShown);

    // A new round gives back the one revive but does not reset the delay: only 3 + 10 = 13 s have
    // passed since the revive.
    scene.OnStartNewGame(false);
    g.Run(10.0f);
    scene.OnGameOver();
    EXPECT_EQ(ui.ReviveOffers, 1) << "a new round within 180 s of the revive";

    scene.OnStartNewGame(false);
    // 13 + 175 = 188 s since the revive, so the 180 s have run out.
    g.Run(175.0f);
    EXPECT_FLOAT_EQ(scene.ReviveDelaySeconds(), 0.0f);
    scene.OnGameOver();
    EXPECT_EQ(ui.ReviveOffers, 2) << "offered again once the delay ran out";
}

TEST(Result, OpensAfterTwoAndAHalfSecondsAndTellsANewRecord)
{
    struct Case {
        int best, score;
        bool newRecord;
        int bestAfter;
    };
    // A score below the best, one equal to it and one above it. Only a higher score is a new
    // record; 100 against 100 is not.
    for (const Case& c : {Case{100, 50, false, 100}, Case{100, 100, false, 100}, Case{100, 150, true, 150}}) {
        SCOPED_TRACE(testing::Message() << "best " << c.best << " score " << c.score);
        Classic g;
        ClassicModeData& record = g.Record();
        record.BestScore = c.best;
        record.Score = c.score;
        record.IsExistPlayData = true;
        // The saved round is resumed, and its score with it, only if the tray holds a known shape.
        // Without the Single the round would start afresh at 0.
        record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{Single, BlockColor::Red}, {}, {}};
        g.Start();
        // On entering, the best score shown is already the higher of the two: 150 in the last
        // case. The result still has to name the old best, 100, as the one before.
        EXPECT_EQ(g.scene.HeadlessUi->BestScoreText, std::max(c.best, c.score));
        g.scene.Controller->OnGameOver();
        // 2.4 s is just short of the 2.5 s after which the result opens; the 0.2 s below take it
        // to 2.6 s.
        g.Run(2.4f);
        EXPECT_FALSE(g.scene.HeadlessUi->LastResult.IsShown);
        EXPECT_TRUE(g.scene.HeadlessUi->IsNoSpaceLeftShown) << "the banner between 1.0 and 2.5 s";
        g.Run(0.2f);
        const auto& result = g.scene.HeadlessUi->LastResult;
        ASSERT_TRUE(result.IsShown);
        EXPECT_EQ(result.Score, c.score);
        EXPECT_EQ(result.BestScoreBefore, c.best);
        EXPECT_EQ(result.IsNewRecord, c.newRecord);
        EXPECT_EQ(g.scene.Controller->BestScore(), c.bestAfter);
    }
}

TEST(Journey, UnlocksAt800AndThePromptSaysSo)
{
    struct Case {
        int score;
        bool unlocked;
    };
    // The two scores on either side of the limit: 799 is not enough, 800 is.
    for (const Case& c : {Case{799, false}, Case{800, true}}) {
        SCOPED_TRACE(c.score);
        Classic g;
        GameManager::Instance();
        ClassicModeData& record = g.Record();
        record.Score = c.score;
        record.IsExistPlayData = true;
        record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{Single, BlockColor::Red}, {}, {}};
        g.Start();
        EXPECT_EQ(g.scene.Controller->GetEventType(), c.unlocked ? EventType::UnLockJourneyMode : EventType::None);
        // Asking also uses up the answer: the first call reports the unlock and the one below gets
        // false. Another call before this one would make it fail.
        EXPECT_EQ(g.scene.Controller->IsSuccessUnlockJourneyMode(), c.unlocked);
        EXPECT_EQ(Classic::Data().IsUnlockedJourneyMode(), c.unlocked);
        EXPECT_FALSE(g.scene.Controller->IsSuccessUnlockJourneyMode()) << "only once";
    }
}

TEST(Resume, AfterQuittingTheRoundIsTheOneAfterTheLastPlacement)
{
    // Declared outside the block so that they outlive the first scene. All that the second scene
    // is given of the round is the stored text.
    std::map<std::string, std::string> stored;
    std::vector<ExistBlockData> board;
    std::vector<SpawnedShapesData> tray;
    int score = 0, moves = 0, combo = 0, duration = 0;
    {
        Classic g;
        // Fixed seeds for the deal and the bot make the twelve moves the same in each run.
        RoundSeed::SetRunSeed(7);
        g.Start();
        g.Run(0.3f);
        ClassicBot bot(ClassicBot::Kind::Greedy, 3);
        for (int i = 0; i < 12; ++i) {
            auto move = bot.ChooseMove(*g.scene.Player, *g.scene.Spawner);
            ASSERT_TRUE(move);
            ASSERT_TRUE(ClassicBot::Perform(*g.scene.Player, *g.scene.Spawner, *move));
            g.Run(0.4f);
        }
        // Picked up but not placed when the player quits: not part of the round.
        Shape* held = g.scene.Spawner->GetSpawnedShapes().front();
        g.scene.Player->SelectShape(held, held->GetNode()->Position());
        // Read while the shape is held: the tray must still count it in its slot, and the resumed
        // round must show it there.
        board = g.scene.Board->GetFilledBlocksData();
        tray = g.scene.Spawner->GetSpawnedShapesData();
        score = g.scene.Controller->CurrentScore();
        moves = g.scene.Player->MovesCount();
        combo = g.scene.Player->CurrentComboCount();
        duration = g.scene.Player->ComboDurationCount();
        g.engine->App().SetPaused(true); // going to the background writes the round
        for (const char* key : {"UserData", "ClassicModeData"}) stored[key] = g.engine->Preferences().GetString(key);
    }
    Classic g;
    for (const auto& [key, value] : stored) g.engine->Preferences().SetString(key, value);
    // The second scene's records are already in memory when the stored text is put in, so they
    // have to be read again before Start.
    Classic::Data().ReadAllUserData();
    g.Start();
    EXPECT_EQ(g.scene.Board->GetFilledBlocksData(), board);
    EXPECT_EQ(g.scene.Spawner->GetSpawnedShapesData(), tray);
    EXPECT_EQ(g.scene.Controller->CurrentScore(), score);
    EXPECT_EQ(g.scene.Player->MovesCount(), moves);
    EXPECT_EQ(g.scene.Player->CurrentComboCount(), combo);
    EXPECT_EQ(g.scene.Player->ComboDurationCount(), duration);
    EXPECT_FALSE(g.scene.Player->IsLockedInput());
}

TEST(Resume, BadRecordsResumeWhatIsValidWithOneLogLine)
{
    Classic g;
    ClassicModeData& record = g.Record();
    record.IsExistPlayData = true;
    record.Score = 30;
    // Shape 999 is unknown and leaves its slot empty; the blue Single keeps the middle slot and
    // does not move up.
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{999, BlockColor::Red}, {Single, BlockColor::Blue}, {}};
    // Of these five blocks only the first is kept. (9, 2) and (2, -1) are off the board, a gear
    // has no place in a classic round, and the blue block comes second to a cell that red already
    // holds.
    record.ExistBlocks =
        std::vector<ExistBlockData>{ExistBlockData::CreateNormalBlockData(0, 0, BlockColor::Red, 3),
                                    ExistBlockData::CreateNormalBlockData(9, 2, BlockColor::Red, 3),
                                    ExistBlockData(1, 1, BlockType::Gear, BlockColor::None, 0, LayerType::None),
                                    ExistBlockData::CreateNormalBlockData(0, 0, BlockColor::Blue, 3),
                                    ExistBlockData::CreateNormalBlockData(2, -1, BlockColor::Red, 3)};
    LogCapture log;
    g.Start();
    // One line for the whole repair, though four blocks and one shape are dropped.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(g.FilledCount(), 1);
    EXPECT_EQ(g.At(0, 0)->BlockColor, BlockColor::Red);
    EXPECT_EQ(g.TrayIds(), (std::vector<int>{-1, Single, -1}));
    EXPECT_EQ(g.scene.Controller->CurrentScore(), 30);
    EXPECT_TRUE(g.Place(1, 5, 5));
}

// The round's stored text is kept as a dated copy before a repair at the
// scene's start (a tray shape the catalogue lacks), like every repair.
TEST(Resume, ATrayShapeTheCatalogueLacksKeepsACopyOfTheStoredRound)
{
    Classic g;
    ClassicModeData& record = g.Record();
    record.IsExistPlayData = true;
    record.Score = 30;
    record.SpawnedShapeDatas =
        std::vector<SpawnedShapesData>{{2'000'000'000, BlockColor::Red}, {Single, BlockColor::Blue}, {}};
    // Encoded before Start repairs the record, and written to the store by hand, so that the copy
    // can be compared with exactly this text.
    const std::string stored = RecordCodec::Encode(record);
    Platform::PreferenceStore& store = g.engine->Preferences();
    store.SetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA, stored);
    g.Start();
    EXPECT_EQ(g.TrayIds(), (std::vector<int>{-1, Single, -1}));
    const auto kept = store.KeysWithPrefix(std::string(DrennDefines::PPKEY_CLASSIC_MODE_DATA) + ".kept.");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(store.GetString(kept[0]) == stored) << "the copy is the round as it was stored";
    EXPECT_TRUE(Classic::Data().IsRepairNoticeDue());
}

TEST(Resume, ARecordWithoutAnyKnownShapeStartsAFreshRound)
{
    Classic g;
    ClassicModeData& record = g.Record();
    record.IsExistPlayData = true;
    record.Score = 300;
    // Neither shape is known and the third slot is empty, so nothing could be played. The whole
    // round is dropped, with its score and its valid block. One known shape, as in the tests
    // above, would have saved it.
    record.SpawnedShapeDatas = std::vector<SpawnedShapesData>{{999, BlockColor::Red}, {-5, BlockColor::Red}, {}};
    record.ExistBlocks = std::vector<ExistBlockData>{ExistBlockData::CreateNormalBlockData(0, 0, BlockColor::Red, 3)};
    g.Start();
    EXPECT_EQ(g.scene.Controller->CurrentScore(), 0);
    EXPECT_EQ(g.FilledCount(), 0);
    EXPECT_FALSE(g.scene.Spawner->GetSpawnedShapes().empty());
}

TEST(Services, TheRulesUseTheGamesPoolAndSoundWhenTheyRun)
{
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        Classic g;
        // The node stays inactive until its clips are added, so the sound manager finds them in
        // place when it is switched on.
        Platform::Node* soundNode = g.engine->CreateRoot("Sound", false);
        auto* sound = soundNode->AddComponent<SoundManager>();
        // Adds a clip for each key up to Combo20 that has a name; numbers without one are skipped.
        for (int key = 1; key <= static_cast<int>(SoundKey::Combo20); ++key)
            if (auto name = Extensions::ToStringEx(static_cast<SoundKey>(key)); !name.empty()) sound->AddClip(name);
        soundNode->SetActive(true);
        Classic::Data().SettingsData.IsSoundEnabled = soundOn;
        ObjectPoolManager* pool = ObjectPoolManager::Instance();
        g.Start();
        g.Run(0.3f);
        EXPECT_TRUE(pool->IsExistInPool("CellBlock")) << "the scene registered its cells with the game's pool";
        ASSERT_EQ(g.scene.Board->SpawnedCellBlocks().size(), 64u);
        EXPECT_EQ(g.scene.Board->SpawnedCellBlocks().front()->GetNode()->Name(), "CellBlock");

        // Forgets what the start of the round played, so that only the placement's sounds are
        // looked at.
        g.engine->HeadlessAudioBackend()->ClearRecords();
        g.ForceTray({Single, -1, -1});
        ASSERT_TRUE(g.Place(0, 4, 4));
        const auto& heard = g.engine->HeadlessAudioBackend()->Heard;
        // Either of the two placing sounds will do; with the sound switched off neither may be
        // heard.
        const bool placedSound = std::any_of(heard.begin(), heard.end(), [](const std::string& clip) {
            return clip == Extensions::ToStringEx(SoundKey::ShapeBlockPlaced0) ||
                   clip == Extensions::ToStringEx(SoundKey::ShapeBlockPlaced1);
        });
        EXPECT_EQ(placedSound, soundOn) << testing::PrintToString(heard);
    }
}

TEST(RoundFlow, ANewRoundInTheSameSceneStartsAtWaveOne)
{
    Classic g;
    g.Start();
    g.Run(0.3f);
    EXPECT_EQ(g.scene.Spawner->GetWaveCount(), 0) << "the first round after entering";
    // A block left on the board, so that the empty board checked below proves the new round
    // cleared it.
    g.Fill(3, 3);
    g.scene.Controller->OnGameOver();
    g.Run(3.0f);
    // The checks follow without a Run between: board, score, state and lock must be right as soon
    // as the call returns.
    g.scene.Controller->OnStartNewGame(false);
    EXPECT_EQ(g.scene.Spawner->GetWaveCount(), 1) << "0, then one counted forced wave";
    EXPECT_EQ(g.FilledCount(), 0);
    EXPECT_EQ(g.scene.Controller->CurrentScore(), 0);
    EXPECT_FALSE(g.scene.Controller->IsGameStateEnded);
    EXPECT_FALSE(g.scene.Player->IsLockedInput());
}

TEST(RoundFlow, ReleasingWhileLockedSendsTheShapeBackAndKeepsTheBackButtonLocked)
{
    Classic g;
    GameManager* game = GameManager::Instance();
    g.Start();
    g.Run(0.3f);
    EXPECT_TRUE(game->IsAndroidBackButtonEnabled());
    g.ForceTray({Single, Single, -1});
    Shape* shape = g.scene.Spawner->GetShapeInSlot(0);
    ASSERT_TRUE(g.scene.Player->SelectShape(shape, shape->GetNode()->Position()));
    EXPECT_FALSE(game->IsAndroidBackButtonEnabled()) << "holding a shape locks the back button";
    // (2, 2) is a free cell where the Single would fit, so the refusal below can only come from
    // the lock that OnGameOver sets while the shape is held.
    g.scene.Player->DragShapeTo(g.scene.Player->PointerWorldForCell(*g.At(2, 2)), false);
    g.scene.Player->OnGameOver();
    EXPECT_FALSE(g.scene.Player->ReleaseShape());
    EXPECT_EQ(g.scene.Player->CurrentShape(), nullptr);
    EXPECT_EQ(g.FilledCount(), 0);
    // Letting go of a shape would normally free the back button, but the game-over lock still
    // holds.
    EXPECT_FALSE(game->IsAndroidBackButtonEnabled());
    g.Run(0.3f);
    EXPECT_EQ(g.scene.Spawner->GetShapeInSlot(0), shape) << "back in its slot";
}

TEST(Scene, LeavingAndEnteringAgainRebuildsTheRoundFromMemory)
{
    Classic g;
    RoundSeed::SetRunSeed(5);
    g.Start();
    g.Run(0.3f);
    ClassicBot bot(ClassicBot::Kind::Greedy, 1);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(
            ClassicBot::Perform(*g.scene.Player, *g.scene.Spawner, *bot.ChooseMove(*g.scene.Player, *g.scene.Spawner)));
        g.Run(0.4f);
    }
    const auto board = g.scene.Board->GetFilledBlocksData();
    const auto tray = g.scene.Spawner->GetSpawnedShapesData();
    const int score = g.scene.Controller->CurrentScore();
    EXPECT_EQ(IGameSceneController::Live(), g.scene.Controller);
    // Switching the scene's root off stands for leaving it: both global pointers must be cleared,
    // so that no other code reaches a scene that is gone.
    g.root->SetActive(false);
    EXPECT_EQ(GameSceneBase::Inst, nullptr);
    EXPECT_EQ(IGameSceneController::Live(), nullptr);
    g.Run(0.1f);
    // Switching on registers the controller again and rebuilds the round at once. Nothing is put
    // into the preferences here, and the checks run before another frame has passed.
    g.root->SetActive(true);
    EXPECT_EQ(GameSceneBase::Inst, g.scene.Controller);
    EXPECT_EQ(g.scene.Board->GetFilledBlocksData(), board);
    EXPECT_EQ(g.scene.Spawner->GetSpawnedShapesData(), tray);
    EXPECT_EQ(g.scene.Controller->CurrentScore(), score);
}

TEST(Scene, PauseAndQuitPanelsGoToTheHud)
{
    Classic g;
    g.Start();
    // Opening goes through the live interface and closing through the scene's controller; both
    // have to end at the same HUD.
    IGameSceneController::Live()->ActivePausePanelOnApplicationPaused();
    EXPECT_TRUE(g.scene.HeadlessUi->IsPausePanelOpen);
    g.scene.Controller->ClosePausePanel();
    EXPECT_FALSE(g.scene.HeadlessUi->IsPausePanelOpen);
    IGameSceneController::Live()->ActiveQuitPanel();
    EXPECT_TRUE(g.scene.HeadlessUi->IsQuitPanelOpen);
}

TEST(GameHud, ReviveCountdownRunsOutIntoTheResult)
{
    Classic g(true, false, true);
    GameManager::Instance();
    AdvertisingManager::Instance()->Init();
    g.Start();
    g.Run(1.0f);
    ASSERT_NE(g.scene.Hud, nullptr);
    ASSERT_NE(g.scene.Hud->revivePanel, nullptr);
    g.scene.Controller->OnGameOver();
    // One second is past the panel's 0.75 s opening, so its clock is running and the result has
    // not begun.
    g.Run(1.0f);
    EXPECT_TRUE(g.scene.Hud->revivePanel->IsCountingDown());
    EXPECT_FALSE(g.scene.Hud->resultPanel->IsRunning());
    // 0.75 s opening, 5 s clock, 1 s to the result.
    g.Run(6.0f);
    EXPECT_FALSE(g.scene.Hud->revivePanel->IsCountingDown());
    EXPECT_TRUE(g.scene.Hud->resultPanel->IsRunning()) << "the result's timeline has started";
    EXPECT_TRUE(g.scene.Controller->IsGameStateEnded);
    EXPECT_EQ(g.scene.Controller->ReviveCount(), 0);
}

TEST(Pointer, PressDragAndReleaseThroughTheInputPlaceAShape)
{
    Classic g;
    g.Start();
    g.Run(0.3f);
    g.ForceTray({Square2, -1, -1});
    g.Run(0.1f);
    Platform::Input& input = g.engine->GetInput();
    const Platform::Camera& camera = g.engine->MainCamera();
    Shape* shape = g.scene.Spawner->GetShapeInSlot(0);
    const auto pressAt = camera.WorldToScreenPoint(shape->ShapeBlockImages().front()->GetNode()->Position());
    input.PointerDown(0, pressAt);
    // The press is taken up when a frame runs, so at least one is needed before the held shape can
    // be checked.
    g.Run(1.0f / 60.0f);
    ASSERT_EQ(g.scene.Player->CurrentShape(), shape) << "the press on a tray shape picks it up";

    // The player is asked where the pointer must be for the shape to land on (6, 1), rather than
    // taking the cell's own position. Square2 then covers rows 6 and 7, the last two of the board.
    const auto dragTo = camera.WorldToScreenPoint(g.scene.Player->PointerWorldForCell(*g.At(6, 1)));
    input.PointerMove(0, dragTo);
    g.Run(3.0f / 60.0f);
    EXPECT_EQ(g.scene.Player->PlaceableBlocksList().size(), 4u) << "the preview follows the touch";
    input.PointerUp(0, dragTo);
    g.Run(0.2f);
    for (auto [r, c] : {std::pair{6, 1}, {6, 2}, {7, 1}, {7, 2}}) EXPECT_TRUE(g.At(r, c)->IsFilled) << r << "," << c;
    EXPECT_EQ(g.scene.Player->MovesCount(), 1);
}

TEST(Score, PointsOfAPlacementAndTheFloatingText)
{
    struct Case {
        int blocks, lines, combo, gain;
        const char* popup;
    };
    // The gain is blocks + lines part + combo part: 4 + 20 + 40 = 64, or 5 + 300 + 60 = 365.
    // Without a line the combo earns nothing, so 3 blocks at combo 4 give 3 and no popup. The
    // popup leaves out the points for the blocks.
    for (const Case& c :
         {Case{3, 0, 4, 3, nullptr}, Case{4, 2, 0, 24, "points:20+0"}, Case{4, 2, 3, 64, "points:20+40"},
          Case{4, 1, 1, 34, "points:10+20"}, Case{5, 6, 5, 365, "points:300+60"}}) {
        SCOPED_TRACE(testing::Message() << c.blocks << " blocks, " << c.lines << " lines, combo " << c.combo);
        Classic g;
        g.Start();
        // Called directly with made-up counts; no shape is placed, so five blocks can stand with
        // six lines.
        g.scene.Controller->UpdateScore(c.blocks, c.lines, c.combo, {});
        EXPECT_EQ(g.scene.Controller->CurrentScore(), c.gain);
        EXPECT_EQ(g.scene.HeadlessUi->CurrentScoreText, c.gain);
        if (c.popup)
            EXPECT_EQ(g.scene.HeadlessUi->Popups, std::vector<std::string>{c.popup});
        else
            EXPECT_TRUE(g.scene.HeadlessUi->Popups.empty());
    }
}

TEST(Score, EveryFifthComboAtFullDurationChangesTheThemeWithItsSound)
{
    struct Case {
        int duration, count;
        bool themeAllowed;
        SoundKey sound;
    };
    // The theme changes only when the duration is at its full 3, the count is a multiple of five
    // above 0, and the change is allowed. Count 25 has no sound of its own and plays Combo20. The
    // later cases each break one condition; 0 is there because it divides by five too.
    for (const Case& c :
         {Case{3, 5, true, SoundKey::Combo5}, Case{3, 10, true, SoundKey::Combo10},
          Case{3, 15, true, SoundKey::Combo15}, Case{3, 25, true, SoundKey::Combo20}, Case{3, 5, false, SoundKey::None},
          Case{2, 5, true, SoundKey::None}, Case{3, 4, true, SoundKey::None}, Case{3, 0, true, SoundKey::None}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << " count " << c.count);
        Classic g;
        g.Start();
        g.engine->HeadlessAudioBackend()->ClearRecords();
        g.scene.Controller->OnUpdateCombo(c.duration, 3, c.count, c.themeAllowed);
        // A count of 0 shows the word without a number.
        EXPECT_EQ(g.scene.HeadlessUi->ComboText, c.count > 0 ? "COMBO " + std::to_string(c.count) : "COMBO ");
        EXPECT_EQ(g.scene.HeadlessUi->ComboGauge, c.duration);
        EXPECT_EQ(g.scene.HeadlessUi->Theme, c.sound == SoundKey::None ? 0 : 1);
        const auto& heard = g.engine->HeadlessAudioBackend()->Heard;
        if (c.sound == SoundKey::None)
            EXPECT_TRUE(heard.empty()) << testing::PrintToString(heard);
        else
            EXPECT_EQ(heard, std::vector<std::string>{Extensions::ToStringEx(c.sound)});
    }
}

TEST(Pointer, TheWholeTraySlotPicksUpItsShape)
{
    Classic g(true, false);
    g.Start();
    g.Run(0.3f);
    ShapeSpawnerTray& tray = *g.scene.Tray;
    tray.ForceTray({Line2H, -1, Single}, {BlockColor::Red, BlockColor::Blue, BlockColor::Green});
    g.Run(0.5f);
    Platform::Input& input = g.engine->GetInput();
    const Platform::Camera& camera = g.engine->MainCamera();
    // Points in a slot's own units (the slot is 220 x 220, centred on its shape).
    struct Case {
        int slot;
        Platform::Vector2 at;
        int picked;
        const char* where;
    };
    // A slot reaches 110 units from its centre: (-100, 95) is inside although no block is there,
    // (0, 140) is above it. The domino's centre lies between its cells, and an empty slot gives
    // nothing.
    for (const Case& c :
         {Case{0, {0, 0}, 0, "between the domino's two cells"}, Case{0, {-100, 95}, 0, "the slot's top-left corner"},
          Case{0, {100, -100}, 0, "the slot's bottom-right corner"}, Case{2, {-90, -90}, 2, "far from the single cell"},
          Case{1, {0, 0}, -1, "an empty slot"}, Case{0, {0, 140}, -1, "above the tray"}}) {
        SCOPED_TRACE(c.where);
        // Goes from the slot's units to the world and on to the screen, as the input takes screen
        // points.
        const Platform::Vector2 world = tray.Slot(c.slot)->TransformPoint(c.at);
        const auto screen = camera.WorldToScreenPoint({world.x, world.y, 0.0f});
        input.PointerDown(0, screen);
        g.Run(1.0f / 60.0f);
        Shape* expected = c.picked < 0 ? nullptr : tray.GetShapeInSlot(c.picked);
        EXPECT_EQ(g.scene.Player->CurrentShape(), expected);
        // All cases share one tray. Releasing on the spot sends the shape back, and the wait lets
        // it arrive before the next press.
        input.PointerUp(0, screen);
        g.Run(0.5f); // back in its slot
    }
}
