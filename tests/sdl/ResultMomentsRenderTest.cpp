// The ends of a round as a player sees them, rendered offscreen and read
// back by colour: on a journey clear the score, the target and the reached
// badge each stand apart, whatever their width; on a first classic record
// nothing covers the record's celebration, and the reminder question opens
// only once it is over.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "Core/DrennDefines.h"
#include "Entities/ClassicModeData.h"
#include "Entities/UserData.h"
#include "GameRenderSupport.h"
#include "Managers/NotificationManager.h"
#include "Managers/SceneManager.h"
#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/DateTime.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "Rules/ClassicBot.h"
#include "Scenes/LevelScene.h"
#include "Scenes/MainSceneBase.h"
#include "Scenes/SceneAssembly.h"
#include "Services/AdvertisingManager.h"
#include "UI/GamePlayUI.h"
#include "UI/JourneyPanel.h"
#include "UI/LevelHud.h"
#include "UI/LevelResultPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/ResultPanel.h"
#include "UI/YesNoDialog.h"

using namespace SdlTest;
using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Both ends are included, so a single pixel has left equal to right. The default box is empty,
// since its right lies before its left.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive, rows from the top
    bool Empty() const { return right < left || bottom < top; }
    int GapTo(const PixelBox& o) const // columns between two boxes side by side; <= 0: they touch or overlap
    {
        // A box ending at column 299 and one starting at 304 give 304 - 299 - 1 = 4 free columns,
        // whichever of them is asked. Rows play no part.
        return std::max(o.left - right, left - o.right) - 1;
    }
};

// Brings a saved state to the end of a round and then measures the target: BoxOf tells where a
// node lies, InkOf where a colour was really drawn, and Brightness whether something has come to
// lie over an area.
class ResultMomentsRenderTest : public GameRenderFixture {
protected:
    // Filled by the journey callback in ClearFirstLevel once the scene is built; its pointers must
    // not be used before that.
    DrennGames::FrameWork::LevelScene level;

    // The pixels a node's rectangle covers on the 720x1280 target.
    PixelBox BoxOf(const Platform::Node* node) const
    {
        Platform::Vector2 corners[4];
        node->GetWorldCorners(corners);
        // Starts inside out, so the first corner sets all four sides. Screen points count y from
        // the bottom, and 1280 - y turns them into rows from the top. Taking the extremes of all
        // corners keeps the box right for a turned node too.
        PixelBox box{720, 1280, -1, -1};
        for (const Platform::Vector2& c : corners) {
            const Platform::Vector2 s = engine->MainCamera().WorldToScreenPoint({c.x, c.y, 0});
            box.left = std::min(box.left, static_cast<int>(s.x));
            box.right = std::max(box.right, static_cast<int>(s.x));
            box.top = std::min(box.top, static_cast<int>(1280 - s.y));
            box.bottom = std::max(box.bottom, static_cast<int>(1280 - s.y));
        }
        return box;
    }
    // Where a text's colour was drawn inside `within`, outside `skip`.
    PixelBox InkOf(const Platform::Text& text, const PixelBox& within, const PixelBox& skip) const
    {
        const Platform::Color c = text.GetColor();
        // Starts empty and stays so if no pixel matches: for columns 100 to 200 it begins with
        // left 201 and right 99.
        PixelBox ink{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
        for (int y = std::max(0, within.top); y <= std::min(1279, within.bottom); ++y)
            for (int x = std::max(0, within.left); x <= std::min(719, within.right); ++x) {
                if (x >= skip.left && x <= skip.right && y >= skip.top && y <= skip.bottom) continue;
                const Rgba p = Split(target->ReadPixel(x, y));
                const int d = std::abs(p.r - static_cast<int>(c.r * 255)) +
                              std::abs(p.g - static_cast<int>(c.g * 255)) + std::abs(p.b - static_cast<int>(c.b * 255));
                // Ink is told by colour alone. A summed difference of up to 60 lets slightly
                // blended pixels in, but anything else of that colour in the area counts too,
                // which is why the caller can leave out a box with skip.
                if (d > 60) continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }
    double Brightness(const PixelBox& box) const
    {
        // Averages the three channels, 0 to 255, over every third pixel each way. Points off the
        // target are pulled to its edge, and an empty box gives 0.
        double sum = 0;
        int n = 0;
        for (int y = box.top; y <= box.bottom; y += 3)
            for (int x = box.left; x <= box.right; x += 3) {
                const Rgba p = Split(target->ReadPixel(std::clamp(x, 0, 719), std::clamp(y, 0, 1279)));
                sum += (p.r + p.g + p.b) / 3.0;
                ++n;
            }
        return n ? sum / n : 0;
    }
    void StepWhileAdvertShows()
    {
        // At most 900 steps, 15 seconds of game time. Instance is asked only after IsExist has
        // said yes, and with no advert up nothing is stepped.
        for (int i = 0; i < 60 * 15 && AdvertisingManager::IsExist() && AdvertisingManager::Instance()->IsShowingAd();
             ++i)
            engine->Step(Frame);
    }

    // Season 1 level 1 (a score mission) played to its clear by the greedy bot.
    void ClearFirstLevel()
    {
        // This has to be saved before the scenes are built, so that the main scene starts with the
        // tutorial done and the journey open at season 1, level 1.
        UserData user;
        user.IsPlayedTutorial = user.IsUnLockedJourneyMode = true;
        user.Season = 1;
        user.Level = 1;
        user.PlayedSeasons = {1};
        user.SeasonStartDate = Platform::DateTime::Now().AddDays(-1.4);
        user.GameStartDate = user.SeasonStartDate;
        Save(DrennDefines::PPKEY_USER_DATA, user);
        SceneAssembly::Options options;
        // Runs later, when the journey scene is set up, and keeps the built scene in the member
        // for the loops below and for the test.
        options.journey = [this](Platform::Node* root) {
            LevelSceneOptions o;
            o.GameHud = true;
            level = LevelScene::Build(root, o);
        };
        SceneAssembly::Build(*engine, options);
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
        engine->RunFor(0.2f, Frame);
        MainSceneBase& main = *MainSceneBase::Instance();
        main.OnJourneyButton();
        engine->RunFor(0.1f, Frame);
        main.OnLevelPlayButton();
        ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::LevelModeScene, 5.0f));
        engine->RunFor(3.2f, Frame); // the mission intro
        ClassicBot bot(ClassicBot::Kind::Greedy, 7);
        // Ends with the round or after 600 seconds of game time. The bot moves only while input is
        // open and nothing is resolving, as it chooses from the board as it stands. A frame
        // without a move is stepped all the same, or the animations being waited for would not go
        // on.
        for (float t = 0; t < 600.0f && !level.Controller->IsGameStateEnded; t += Frame) {
            if (!level.Player->IsLockedInput() && !level.Player->IsResolving())
                if (const auto move = bot.ChooseMove(*level.Player, *level.Tray))
                    ClassicBot::Perform(*level.Player, *level.Tray, *move);
            engine->Step(Frame);
        }
        // The loop above stops on the end of the round or on its time limit, neither of which
        // proves a clear.
        ASSERT_TRUE(level.Controller->IsCleared());
        for (float t = 0; t < 20.0f && !level.LevelHud->resultPanel->GetNode()->ActiveSelf(); t += Frame)
            engine->Step(Frame);
        // An advert may be up around the result, so it is stepped past before the panel is
        // required to be showing.
        StepWhileAdvertShows();
        ASSERT_TRUE(level.LevelHud->resultPanel->GetNode()->ActiveSelf());
    }
};

} // namespace

TEST_F(ResultMomentsRenderTest, ClearedScoreRowKeepsItsLabelsClearOfTheBadge)
{
    ClearFirstLevel();
    UI::LevelResultPanel& result = *level.LevelHud->resultPanel;
    // Past the badge's pop, before anything else moves.
    engine->RunFor(UI::LevelResultPanel::ScoreSlideSeconds + UI::LevelResultPanel::ReachedPopSeconds + 0.2f, Frame);
    Draw(2);
    Keep("clear-score-row.png");
    ASSERT_TRUE(result.reachedScorePanel->ActiveInHierarchy());
    const PixelBox badge = BoxOf(result.reachedScoreBadge->GetNode());
    // The row the labels sit on, across the whole card.
    PixelBox row = BoxOf(result.scoreText->GetNode());
    const PixelBox card = BoxOf(result.levelScorePanel);
    // The height comes from the score label and the width from the whole card, so ink that runs
    // out of a label's own rectangle is still found.
    row.left = card.left;
    row.right = card.right;
    for (const Platform::Text* label : {result.scoreText, result.targetText}) {
        SCOPED_TRACE(label->GetNode()->Name());
        const PixelBox ink = InkOf(*label, row, badge);
        ASSERT_FALSE(ink.Empty()) << "the label was not drawn";
        EXPECT_GE(ink.GapTo(badge), 4) << "ink " << ink.left << ".." << ink.right << ", badge " << badge.left << ".."
                                       << badge.right;
    }
    // Both searches cover the same row and differ only in colour, so the two labels' colours must
    // be further apart than InkOf's tolerance for this to tell them apart.
    const PixelBox left = InkOf(*result.scoreText, row, badge), right = InkOf(*result.targetText, row, badge);
    EXPECT_GE(left.GapTo(right), 4);
}

TEST_F(ResultMomentsRenderTest, FirstRecordStaysInSightUntilItsCelebrationEndsThenTheReminderAsks)
{
    UserData user;
    user.IsPlayedTutorial = true;
    Save(DrennDefines::PPKEY_USER_DATA, user);
    // A round with no room left and its revive spent, over a best of 0: the first record.
    ClassicModeData round = DeadCheckerboardRound(40, 1);
    round.BestScore = 0;
    Save(DrennDefines::PPKEY_CLASSIC_MODE_DATA, round);
    // The game's own question, as the program installs it.
    NotificationManager::PermissionDialog = [this](std::function<void(bool)> onAnswer) {
        UI::YesNoDialog::Open(*engine, UI::YesNoDialog::ReminderPermission, std::move(onAnswer));
    };
    SceneAssembly::Options options;
    options.classic = [this](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
    SceneAssembly::Build(*engine, options);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
    // No answer may be stored beforehand, or the appearance of the key at the end would prove
    // nothing.
    ASSERT_FALSE(engine->Preferences().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED));
    SceneManager::Instance()->ChangeScene(SceneType::ClassicModeScene, true);
    ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::ClassicModeScene, 5.0f));

    UI::ResultPanel& result = *engine->FindObjectOfType<UI::GamePlayUI>()->resultPanel;
    // The dialog is looked up by name among the root nodes, and one that is hidden does not count
    // as open.
    const auto dialogOpen = [this] {
        for (const Platform::Node* root : engine->Roots())
            if (root->Name() == "PermissionDialog" && root->ActiveInHierarchy()) return true;
        return false;
    };
    // Up to the record: the title and badge faded in.
    for (float t = 0; t < 15.0f && !(result.GetNode()->ActiveSelf() && result.IsSkipArmed()); t += Frame)
        engine->Step(Frame);
    ASSERT_TRUE(result.IsSkipArmed()) << "no record celebration";
    Draw(1);
    const PixelBox title = BoxOf(result.gameClearTitle);
    // The reference, taken while the title is in plain sight. Later samples must stay within 25 of
    // it, which a panel or dimmer over the title would break.
    const double seen = Brightness(title);
    Keep("first-record.png");
    int frames = 0;
    // Looks every sixth frame, for at most 600 frames. The limit keeps an endless celebration from
    // hanging the test, and the assert after the loop tells the two ways out apart.
    while (result.IsRunning() && frames < 60 * 10) {
        Draw(6);
        frames += 6;
        ASSERT_FALSE(dialogOpen()) << "the question opened during the celebration, " << frames << " frames in";
        EXPECT_NEAR(Brightness(title), seen, 25.0) << "the record was covered, " << frames << " frames in";
    }
    ASSERT_FALSE(result.IsRunning());
    // Then it asks, within the celebration's last sparks.
    for (int i = 0; i < 60 * 7 && !dialogOpen(); ++i) Draw(1);
    ASSERT_TRUE(dialogOpen());
    Draw(2);
    Keep("first-record-question.png");
    // A drop of more than 40, well past the 25 allowed above, also shows that this measure does
    // notice something laid over the title.
    EXPECT_LT(Brightness(title), seen - 40.0) << "the question's dimmer lies over the record now";
    // The player answers; the reminder's routine ends before the game does.
    for (Platform::Node* root : engine->Roots())
        if (root->Name() == "PermissionDialog")
            if (auto* no = root->GetComponentInChildren<Platform::Button>()) no->Click();
    engine->RunFor(0.2f, Frame);
    // The key shows that an answer was stored; HasKey does not tell which one.
    EXPECT_TRUE(engine->Preferences().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED));
    // The callback captured this fixture, which ends with the test, while the static member lives
    // on and must not keep pointing to it.
    NotificationManager::PermissionDialog = nullptr;
}
