// The journey half of the main menu: the season set-up at entry, the
// journey and level play buttons, the season panel and its jigsaw, all on
// the moments of JourneySeasonFlow.
#include "Scenes/MainSceneBase.h"

#include <string>

#include "Core/DrennDefines.h"
#include "Entities/SeasonDataLoader.h"
#include "Managers/GameManager.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Button.h"
#include "Platform/Image.h"
#include "Platform/Log.h"
#include "Platform/Resources.h"
#include "Platform/Text.h"
#include "Scenes/JourneySeasonFlow.h"
#include "UI/GalleryItem.h"
#include "UI/JourneyPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::FrameWork {

using Defines::SceneType;
using Flow = JourneySeasonFlow;

namespace {
// Null when there is no GameManager, so callers test the result before they ask it for a season's
// pieces.
const SeasonDataLoader* Loader()
{
    return GameManager::IsExist() ? std::as_const(*GameManager::Instance()).GetSeasonDataLoader() : nullptr;
}
std::string PreviewKey(int season)
{
    // Seasons 1 to 6 have a key of their own and the rest share the sixth: 3 gives
    // season3_preview, while 0 and 9 both give season6_preview.
    return "season" + std::to_string(season >= 1 && season <= 6 ? season : 6) + "_preview";
}
// The strip's and the panel's countdown, read from the save at each call;
// shown in minutes in the last hour, so it is read again while shown.
constexpr float CountdownRefreshSeconds = 5.0f;
std::string SeasonTimeLeftText()
{
    if (!UserDataManager::IsExist()) return {};
    return UI::SeasonTimeLeftText(UserDataManager::Instance()->SeasonDateLeft());
}
} // namespace

void MainSceneBase::BindJourney()
{
    // Reads view without a test, so it may run only once the view is known to be set, as
    // Initialize does. The journey and preview buttons are bound before the panel is looked at, so
    // both work in a menu without a panel.
    view->OnJourneyPressed = [this] { OnJourneyButton(); };
    if (view->seasonPreviewButton) view->seasonPreviewButton->OnClick.AddListener([this] { OnJourneyButton(); });
    UI::JourneyPanel* panel = view->journeyPanel;
    if (!panel) return;
    panel->OnRefresh = [this] {
        UpdateJourneyPlayButton();
        UpdateJigsawPanel();
    };
    panel->OnSeasonCompleted = [this] {
        // Read before the flow call, which can move the save on to the next season. Going from 3
        // to 4, this keeps 3 for the finished picture's name while the pieces put aside below are
        // those of 4.
        const int completed = UserDataManager::IsExist() ? UserDataManager::Instance()->UserData.Season : 0;
        if (!Flow::OnJourneyPanelOpened()) return false;
        // The new season's pieces wait for the celebration to reveal them.
        if (const SeasonDataLoader* loader = Loader())
            if (const auto* set = loader->GetJigsawSpriteAssets(UserDataManager::Instance()->UserData.Season))
                reservedJigsawSprites = *set;
        // Has to come before the texts below: it writes the new season's name and countdown into
        // the same two fields, which are then set back to the finished season.
        RefreshSeasonViews();
        // The finished picture keeps its name, and the line under it its
        // "all cleared", until the celebration swaps in the new season.
        if (view && view->journeyPanel) {
            view->journeyPanel->UpdateArtNameText(completed);
            UI::UiBuilder::SetComposedText(view->journeyPanel->infoText,
                                           [] { return UI::UIStrings::Get("journey_all_clear"); });
        }
        return true;
    };
    panel->OnRevealReserved = [this] {
        UpdateJigsawPanelFromReserved();
        if (view && view->journeyPanel && UserDataManager::IsExist()) {
            view->journeyPanel->UpdateArtNameText(UserDataManager::Instance()->UserData.Season);
            UI::UiBuilder::SetComposedText(view->journeyPanel->infoText, SeasonTimeLeftText, CountdownRefreshSeconds);
        }
    };
    panel->OnCelebrationShown = [] {
        if (UserDataManager::IsExist()) UserDataManager::Instance()->UpdateUserLevelClearFxPlayed();
    };
    panel->OnClosePressed = [this] { DisableSeasonPanel(false); };
    panel->OnPlayPressed = [this] { OnLevelPlayButton(); };
}

// Runs at each enable of the menu and ends in one of three states: locked, unlocked without
// seasons (a note is shown), or ready, where the views and the jigsaw are brought up to date.
void MainSceneBase::SetUpJourneyOnEnable()
{
    if (GameManager::IsExist()) GameManager::Instance()->HideBannerAd();
    if (!view) return;
    // Back from a level the flag is still set, and while it is, the journey button, the play
    // button and the closing of the panel all do nothing.
    isPressedLevelPlay = false;
    // A best score past the unlock score opens Journey even if the round that
    // made it never reached a result (older saves, a closed window).
    if (UserDataManager::IsExist()) {
        UserDataManager* data = UserDataManager::Instance();
        // A score equal to the required one is enough. This stands before the availability check
        // so that an unlock made here can count at this same entry.
        if (!data->IsUnlockedJourneyMode() &&
            data->ClassicPlayData.BestScore >= Defines::DrennDefines::JourneyModeUnLockRequiredScore)
            data->UpdateUserUnlockedJourneyMode();
    }
    const auto availability = Flow::Check();
    if (availability == Flow::Availability::Locked) {
        view->LockJourneyMode();
        if (view->seasonPreviewButton) view->seasonPreviewButton->GetNode()->SetActive(false);
        return;
    }
    view->UnlockJourneyMode();
    if (availability == Flow::Availability::NoSeasons) {
        if (view->seasonPreviewButton) view->seasonPreviewButton->GetNode()->SetActive(false);
        view->ShowNote(Flow::NoSeasonsMessage);
        return;
    }
    // The early returns above leave the flag unset, so a menu first entered while locked still
    // gets the full set-up at the first enable that finds a season. Later enables refresh the
    // level table and keep the pieces already on the jigsaw.
    if (!isInitJourneyModeData) {
        isInitJourneyModeData = true;
        Flow::OnMainMenuEntry();
        PutSeasonPiecesOnJigsaw();
    } else {
        Flow::RefreshLevelTable();
    }
    RefreshSeasonViews();
    UpdateJigsawPanel();
    // A panel left open under a level enables again with the menu (after
    // this), and a completed season celebrates then; one closed opens for it.
    if (!view->IsSeasonPanelOpen() && UserDataManager::Instance()->IsAllLevelClearedThisSeason() && view->journeyPanel)
        view->SetSeasonPanelOpen(true);
}

// Changes the pieces only; callers follow it with UpdateJigsawPanel to apply the player's progress
// to them. When the season has no set, the jigsaw keeps the pieces it had.
void MainSceneBase::PutSeasonPiecesOnJigsaw()
{
    if (!view || !view->journeyPanel || !UserDataManager::IsExist()) return;
    const SeasonDataLoader* loader = Loader();
    const auto* set = loader ? loader->GetJigsawSpriteAssets(UserDataManager::Instance()->UserData.Season) : nullptr;
    if (!set) return;
    // A missing picture is logged and does not stop the set from being used. The index is checked
    // against the keys too, as the two lists may differ in length; a piece without a key goes
    // unreported.
    for (size_t i = 0; i < set->SpriteAssets.size(); ++i)
        if (!set->SpriteAssets[i] && i < set->SpriteKeys.size())
            Platform::Log::Warning("jigsaw piece \"" + set->SpriteKeys[i] + "\" has no picture");
    view->journeyPanel->InitJourneyJigsawPanel(*set);
}

void MainSceneBase::RefreshSeasonViews()
{
    if (!view || !UserDataManager::IsExist()) return;
    const UserDataManager* data = UserDataManager::Instance();
    const int season = data->UserData.Season;
    UI::JourneyPanel* panel = view->journeyPanel;
    if (view->seasonPreviewButton) view->seasonPreviewButton->GetNode()->SetActive(season > 0);
    const UI::GalleryItem* item = panel ? panel->GetItem(season) : nullptr;
    // Without a gallery item for the season, the time text, preview and flag keep what they last
    // showed.
    if (item) {
        UI::UiBuilder::SetComposedText(view->seasonTimeText, SeasonTimeLeftText, CountdownRefreshSeconds);
        Platform::IResourceStore& res = node().GetEngine().Resources();
        if (view->seasonPreviewImage) view->seasonPreviewImage->Sprite = res.GetSprite(PreviewKey(season));
        if (view->seasonPreviewFlag) view->seasonPreviewFlag->Sprite = res.GetSprite(item->flagSprite);
    }
    if (panel) {
        panel->UpdateGalleryItem(season, data->UserData.ClearedSeasons);
        panel->UpdateArtNameText(season);
        UI::UiBuilder::SetComposedText(panel->infoText, SeasonTimeLeftText, CountdownRefreshSeconds);
    }
    UpdateJourneyPlayButton();
}

void MainSceneBase::UpdateJourneyPlayButton()
{
    if (!view || !view->journeyPanel || !UserDataManager::IsExist()) return;
    UI::JourneyPanel* panel = view->journeyPanel;
    if (!panel->levelStartButton) return;
    const UserDataManager* data = UserDataManager::Instance();
    if (data->IsAllLevelClearedThisSeason()) {
        panel->levelStartButton->GetNode()->SetActive(false);
        return;
    }
    panel->levelStartButton->GetNode()->SetActive(true);
    // The level is captured by value, so the caption keeps the number of this call and the method
    // must run again after the level changes.
    if (panel->levelStartCaption)
        UI::UiBuilder::SetComposedText(panel->levelStartCaption, [level = data->UserData.Level] {
            return UI::UIStrings::Format("journey_play_level", std::to_string(level));
        });
    // With no target level the button stays visible but cannot be pressed.
    panel->levelStartButton->Interactable =
        GameManager::IsExist() && GameManager::Instance()->TargetLevelData.has_value();
}

void MainSceneBase::UpdateJigsawPanel()
{
    if (!view || !view->journeyPanel || !UserDataManager::IsExist()) return;
    const UserDataManager* data = UserDataManager::Instance();
    view->journeyPanel->UpdateJourneyJigsawPanel(data->UserData.Level, data->IsAllLevelClearedThisSeason());
}

// The new season starts at level 1 with nothing cleared, hence the fixed arguments. The reserve is
// emptied after use, so a second call does nothing; if there is no panel yet, it is kept.
void MainSceneBase::UpdateJigsawPanelFromReserved()
{
    if (!reservedJigsawSprites || !view || !view->journeyPanel) return;
    view->journeyPanel->InitJourneyJigsawPanel(*reservedJigsawSprites);
    view->journeyPanel->UpdateJourneyJigsawPanel(1, false);
    reservedJigsawSprites.reset();
}

// Both ways show the new season's name and preview at once; only the pieces can wait. With false
// they are copied into reservedJigsawSprites until UpdateJigsawPanelFromReserved puts them up, and
// a season without a set leaves an earlier reserve in place.
void MainSceneBase::UpdateUserCurrentSeason(bool isUpdateJigsawPanel)
{
    Flow::ActivateNextSeason();
    RefreshSeasonViews();
    if (isUpdateJigsawPanel) {
        PutSeasonPiecesOnJigsaw();
        UpdateJigsawPanel();
    } else if (const SeasonDataLoader* loader = Loader()) {
        if (const auto* set = loader->GetJigsawSpriteAssets(UserDataManager::Instance()->UserData.Season))
            reservedJigsawSprites = *set;
    }
}

void MainSceneBase::OnJourneyButton()
{
    if (!view || view->isPressedClassicMode || isPressedLevelPlay) return;
    // Kept to tell whether the flow call below really changed the season; the note about an ended
    // season is shown only then.
    const int before = UserDataManager::IsExist() ? UserDataManager::Instance()->UserData.Season : 0;
    if (!Flow::OnJourneyButton()) {
        if (Flow::Check() == Flow::Availability::NoSeasons) {
            view->ShowNote(Flow::NoSeasonsMessage);
            return;
        }
        // The season ran out: the next one starts, and the panel opens on the next press.
        PutSeasonPiecesOnJigsaw();
        RefreshSeasonViews();
        UpdateJigsawPanel();
        // Said, so the press does not look missed: the panel opens on the next one.
        const int season = UserDataManager::Instance()->UserData.Season;
        if (season != before && view->journeyPanel)
            view->ShowNote([panel = view->journeyPanel, season] {
                return UI::UIStrings::Format("season_ended_note",
                                             UI::UIStrings::Get(panel->GetJourneyArtNameString(season)));
            });
        return;
    }
    view->SetSeasonPanelOpen(true);
}

void MainSceneBase::OnLevelPlayButton()
{
    if (isPressedLevelPlay || !view) return;
    if (!Flow::OnLevelPlayButton()) {
        // Forced, so the panel closes even from an inner view, and the views are then rebuilt from
        // the season now in the save. The pressed flag is still unset here; once set, it would
        // block this close.
        DisableSeasonPanel(true);
        PutSeasonPiecesOnJigsaw();
        RefreshSeasonViews();
        UpdateJigsawPanel();
        return;
    }
    // Set before the scene change, so a second press during the fade cannot start another one.
    isPressedLevelPlay = true;
    view->isPressedLevelMode = true;
    if (SceneManager::IsExist()) SceneManager::Instance()->ChangeScene(SceneType::LevelModeScene, true);
}

// The panel's OnBackButton takes one step and returns true at the base view. If it answers false,
// false, true, a forced close finishes in one call, while an unforced one needs three presses, the
// first two returning false with the panel open.
bool MainSceneBase::DisableSeasonPanel(bool isForcedClose)
{
    if (!view || !view->IsSeasonPanelOpen() || isPressedLevelPlay) return false;
    UI::JourneyPanel* panel = view->journeyPanel;
    // A running celebration refuses even a forced close.
    if (panel->IsCelebrating()) return false;
    bool atBase = panel->OnBackButton();
    if (!isForcedClose && !atBase) return false;
    // At most three further steps, four in all, so a panel that never reports its base view cannot
    // loop forever; it then stays open and the result is false.
    for (int step = 0; step < 3 && !atBase; ++step) atBase = panel->OnBackButton();
    if (!atBase) return false;
    view->SetSeasonPanelOpen(false);
    return true;
}

} // namespace DrennGames::FrameWork
