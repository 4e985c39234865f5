#pragma once
// JourneyPanel: the season panel of the main menu. The season's jigsaw (one
// piece per level, piece i shown while i < Level, the current piece marked
// by the bobbing flag), the level start button, the gallery of seasons and
// the complete view of a finished picture, and the completion celebration.
//   Enable: complete view and gallery closed; play button and pieces
//     refreshed (OnRefresh); pushed on the closable-panel stack; a completed
//     season celebrates (OnSeasonCompleted answers whether the next season
//     was activated), otherwise the current-piece effect plays.
//   Back steps: gallery -> jigsaw (false), complete view -> gallery (false),
//     base view (true: the panel may close).
//   Current-piece effect: scale 5 -> 1 (0.2 s) -> 0.8 (0.1 s), Jigsaw,
//     -> 1 (0.2 s); then the flag pops (0.25 s out-back) and bobs 0.2 world
//     units every 1.5 s.
//   Earned piece (the panel shows one piece more than the last time it
//     showed this season, e.g. back from a cleared level): instead, that
//     piece waits 0.6 s of real time (the scene fade), then flies from the
//     play button into its place (2x -> 1, 0.6 s),
//     lands with Jigsaw, a sparkle and the glow; then the flag. A click
//     anywhere during the flight puts it in place at once.
//   Celebration (back button and buttons off throughout): 0.5 s; glow twice;
//     fireworks; 7 s; text out 0.5 s; jigsaw 1.07, slides out left 0.5 s,
//     the reserved pieces of the new season go on, back from the right 0.7 s;
//     sub-description and start button fade in; flag; buttons on.
#include <array>
#include <functional>
#include <vector>

#include "Entities/Scriptable/SpriteAssetsEntity.h"
#include "Managers/IClosablePanel.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"
#include "Rules/SeasonProgression.h"

namespace DrennGames::UI {

class GalleryItem;

// The countdown of the season strip and panel: days and hours, and in the
// last hour the minutes (rounded up, so it never reads zero while time is left).
std::string SeasonTimeLeftText(const SeasonProgression::TimeLeft& left);

class JourneyPanel : public Platform::Component, public FrameWork::IClosablePanel {
public:
    static constexpr int PieceColumns = 5;
    static constexpr int PieceRows = 4;
    static constexpr int PieceCount = PieceColumns * PieceRows;
    static constexpr float FlagBobUnits = 0.2f;
    static constexpr float FlagBobSeconds = 1.5f;
    static constexpr float CelebrationHoldSeconds = 7.0f;
    static constexpr float EarnedDelaySeconds = 0.6f;
    static constexpr float EarnedFlightSeconds = 0.6f;
    static constexpr float EarnedStartScale = 2.0f;

    // ---- designer data ----
    std::array<Platform::Image*, PieceCount> jigsawPieces{};
    Platform::Node* jigsawPanel = nullptr;
    Platform::Image* jigsawOutline = nullptr;
    Platform::Image* flag = nullptr;
    Platform::ParticleEmitter* fireworks = nullptr;
    Platform::ParticleEmitter* sparkle = nullptr; // where an earned piece lands
    Platform::Button* earnedSkipButton = nullptr; // the whole screen, during the flight
    Platform::Node* galleryPanel = nullptr;
    Platform::Node* completeViewPanel = nullptr;
    Platform::Image* completeViewImage = nullptr;
    Platform::Text* completeViewTitle = nullptr;
    Platform::Text* completeViewDescription = nullptr;
    Platform::Node* seasonDescription = nullptr;
    Platform::Node* galleryDescription = nullptr;
    Platform::Text* subDescription = nullptr;
    Platform::Text* allLevelsCompleteText = nullptr;
    Platform::Text* artNameText = nullptr;
    Platform::Text* infoText = nullptr;
    Platform::Button* levelStartButton = nullptr;
    Platform::Text* levelStartCaption = nullptr;
    Platform::Button* backButton = nullptr;
    Platform::Button* galleryButton = nullptr;
    std::vector<GalleryItem*> galleryItems;

    // Told by the main scene.
    std::function<void()> OnRefresh;          // play button and pieces
    std::function<bool()> OnSeasonCompleted;  // a completed season: activate the next one
    std::function<void()> OnRevealReserved;   // put the reserved pieces on the jigsaw
    std::function<void()> OnCelebrationShown; // the celebration started (IsAllLevelClearFxPlayed)
    std::function<void()> OnClosePressed;
    std::function<void()> OnPlayPressed;

    // Builds the panel under `parent` (inactive), with gallery items for seasons 1..seasons.
    static JourneyPanel* Build(Platform::Node* parent, int seasons);

    // Piece i gets sprite i of the set (pieces without a sprite keep theirs).
    void InitJourneyJigsawPanel(const Scriptable::SpriteAssetsEntity& sprites);
    // Piece i shown exactly when i < currentLevel, or all when the season is complete.
    void UpdateJourneyJigsawPanel(int currentLevel, bool allCleared);
    void UpdateGalleryItem(int currentSeason, const std::vector<int>& clearedSeasons);
    void UpdateArtNameText(int seasonNumber);
    GalleryItem* GetItem(int season) const;
    std::string GetJourneyArtNameString(int season) const;

    bool OnBackButton();
    void OnButtonEnableGallery();
    void OpenCompleteView(GalleryItem& item);

    BackButtonRole GetBackButtonRole() const override { return BackButtonRole::JourneyPanel; }

    bool IsGalleryOpen() const { return galleryPanel && galleryPanel->ActiveSelf(); }
    bool IsCompleteViewOpen() const { return completeViewPanel && completeViewPanel->ActiveSelf(); }
    bool IsCelebrating() const { return celebration.IsRunning(); }
    int VisiblePieceCount() const;
    int CurrentPiece() const { return currentPiece; }
    // The piece flying in now (-1: none) and the one waiting for the panel to open.
    int FlyingPiece() const { return flyingPiece; }
    bool IsEarnedPiecePending() const { return earnedPending; }
    // Puts a flying piece in its place at once (the click on the screen).
    void SkipEarnedPieceFlight();

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayCurrentPieceEffect();
    void PlayEarnedPieceFlight();
    void LandEarnedPiece();
    Platform::Routine EarnedPieceAsync();
    void PlaceFlag();
    Platform::Routine CelebrationAsync();
    void SetButtonsInteractable(bool on);

    int currentPiece = -1;
    int lastShownLevel = 0; // of this season's pieces; 0 after new pieces were put on
    bool earnedPending = false;
    int flyingPiece = -1;
    Platform::RoutineHandle celebration;
    Platform::RoutineHandle earnedFlight;
    std::vector<Platform::TweenRef> tweens;
    Platform::TweenRef flagBob;
};

} // namespace DrennGames::UI
