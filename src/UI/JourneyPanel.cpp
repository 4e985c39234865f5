/*
 * Builds the season panel's node tree and then runs it: which jigsaw pieces are on, stepping
 * between jigsaw, gallery and complete view, and the effect played on opening. The owner supplies
 * callbacks. InitJourneyJigsawPanel puts on a season's sprites, and UpdateJourneyJigsawPanel then
 * derives currentPiece and earnedPending from the level. OnEnable refreshes first and then picks
 * one ending: the celebration, the flight of an earned piece or the drop of the current piece.
 * Each of these finishes in PlaceFlag, which reads currentPiece. An index of -1 means no piece,
 * and OnDisable settles whatever flight, flag bob or slide was under way.
 */
#include "UI/JourneyPanel.h"

#include <string>

#include "Core/Enums.h"
#include "Platform/DateTime.h"
#include "Platform/Engine.h"
#include "Platform/Resources.h"
#include "UI/GalleryItem.h"
#include "UI/LandscapeLayout.h"
#include "UI/UIStrings.h"
#include "UI/UISupport.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using Platform::Color;
using Platform::Image;
using Platform::Node;
using Platform::Tween;
using Platform::Vector2;

namespace {
constexpr Color Gold = Color::FromRgb(0xffe27a);
constexpr Color Hint = Color::FromRgb(0xdce2ff);
constexpr Vector2 JigsawCentre{0, 150};
constexpr Vector2 PieceSize{112, 112};
// A piece's picture reaches this far past its cell on every side: room for
// its tabs (tools/art/make_jigsaw.py cuts them), transparent where it has a blank.
constexpr float PieceArtMargin = 30;
// 112 + 2 * 30 gives 172 units a side, while pieces stand 112 apart, so the pictures of neighbours
// overlap by 60. That makes sibling order matter whenever a piece is moved or scaled.
constexpr Vector2 PieceArtSize{PieceSize.x + 2 * PieceArtMargin, PieceSize.y + 2 * PieceArtMargin};
// Turns distances given in world units into canvas units: the flag's bob of 0.2 becomes 25.6, and
// the celebration's slide of 6 becomes 768.
constexpr float CanvasPerWorldUnit = 128.0f;

// The three overloads accept null, so the navigation code can switch parts on and off without
// testing whether each was filled in.
void Show(Node* n, bool on)
{
    if (n) n->SetActive(on);
}
void Show(Platform::Graphic* g, bool on)
{
    if (g) g->GetNode()->SetActive(on);
}
void Show(Platform::Button* b, bool on)
{
    if (b) b->GetNode()->SetActive(on);
}

// Centre of cell i relative to the jigsaw's centre, counted row by row from the top left. With 5
// columns and 4 rows, piece 0 is at (-224, 168), piece 7 (column 2, row 1) at (0, 56) and piece 19
// at (224, -168). It can be used directly as the position of children of the jigsaw node, but not
// of the panel's root.
Vector2 PieceCentre(int i)
{
    const int col = i % JourneyPanel::PieceColumns;
    const int row = i / JourneyPanel::PieceColumns;
    return {(static_cast<float>(col) - (JourneyPanel::PieceColumns - 1) * 0.5f) * PieceSize.x,
            ((JourneyPanel::PieceRows - 1) * 0.5f - static_cast<float>(row)) * PieceSize.y};
}
} // namespace

// The root is switched off before the component is added, so the panel is not active while its
// fields are still null. Children are added from back to front, and the returned component lives
// on the new root node.
JourneyPanel* JourneyPanel::Build(Node* parent, int seasons)
{
    Node* root = parent->CreateChild("SeasonPanel");
    root->Stretch();
    root->SetActive(false);
    UiBuilder::AddStretchedImage(root, "Background", "theme1_1");
    auto* panel = root->AddComponent<JourneyPanel>();

    panel->artNameText = UiBuilder::AddText(root, "ArtName", "", {0, 540}, {620, 70}, 48, true, Gold);
    Node* seasonDesc = root->CreateChild("SeasonDescription");
    seasonDesc->SetAnchoredPosition({0, 470});
    seasonDesc->SetSizeDelta({620, 50});
    panel->infoText = UiBuilder::AddText(seasonDesc, "Info", "", {}, {620, 50}, 28, false, Hint);
    panel->seasonDescription = seasonDesc;

    // The jigsaw: a frame, then the pieces cut from one picture, then the flag.
    Node* jigsaw = root->CreateChild("JigsawPanel");
    jigsaw->SetAnchoredPosition(JigsawCentre);
    jigsaw->SetSizeDelta({PieceSize.x * PieceColumns + 40, PieceSize.y * PieceRows + 40});
    // Starts with alpha 0; the effects fade it to 0.3 and back. Being the first child it lies
    // behind the frame, and at 680 by 568 against 596 by 484 it shows as a rim of 42 units.
    panel->jigsawOutline = UiBuilder::AddImage(jigsaw, "Outline", "fx_glow", {},
                                               {PieceSize.x * PieceColumns + 120, PieceSize.y * PieceRows + 120},
                                               Color::FromRgb(0xfff3a0, 0.0f));
    UiBuilder::AddImage(jigsaw, "Frame", "panel_inner", {},
                        {PieceSize.x * PieceColumns + 36, PieceSize.y * PieceRows + 36});
    UiBuilder::AddImage(jigsaw, "Empty", "jigsaw_empty", {}, {PieceSize.x * PieceColumns, PieceSize.y * PieceRows});
    for (int i = 0; i < PieceCount; ++i) {
        // The pieces get their pictures later, from InitJourneyJigsawPanel, and stay hidden until
        // UpdateJourneyJigsawPanel shows them.
        Image* piece = UiBuilder::AddImage(jigsaw, "Piece" + std::to_string(i + 1), "", PieceCentre(i), PieceArtSize);
        piece->GetNode()->SetActive(false);
        panel->jigsawPieces[static_cast<size_t>(i)] = piece;
    }
    // A child of the jigsaw, so it shares the pieces' coordinates and follows the jigsaw when that
    // slides or scales.
    panel->flag = UiBuilder::AddImage(jigsaw, "Flag", "flag", {}, {96, 96});
    panel->flag->GetNode()->SetActive(false);
    panel->jigsawPanel = jigsaw;

    // Hangs on the root rather than the jigsaw, so the celebration's scaling and sliding do not
    // carry it along.
    Node* fireworksNode = root->CreateChild("Fireworks");
    fireworksNode->SetAnchoredPosition(JigsawCentre + Vector2{0, 120});
    auto* fireworks = fireworksNode->AddComponent<Platform::ParticleEmitter>();
    fireworks->Sprite = parent->GetEngine().Resources().GetSprite("fx_firework");
    fireworks->Duration = 3.0f;
    // The bursts add up to 192 particles, below the cap of 400. The last starts at 2.5 s and its
    // particles live at most 1.4 s, so the show ends within the celebration's 7 s hold.
    fireworks->Bursts = {{0.0f, 40}, {0.6f, 36}, {1.2f, 40}, {1.9f, 36}, {2.5f, 40}};
    fireworks->ShapeBox = {560, 300};
    fireworks->LifetimeMin = 0.8f;
    fireworks->LifetimeMax = 1.4f;
    fireworks->SpeedMin = 80;
    fireworks->SpeedMax = 320;
    fireworks->SizeMin = 26;
    fireworks->SizeMax = 64;
    fireworks->SizeOverLife = 0.4f;
    fireworks->Gravity = {0, -220};
    fireworks->StartColor = Color::FromRgb(0xff5e7e);
    fireworks->EndColor = Color::FromRgb(0xffc93c, 0.0f);
    fireworks->MaxParticles = 400;
    panel->fireworks = fireworks;

    // A child of the jigsaw, so LandEarnedPiece can place it with PieceCentre. Its box is one cell
    // in size.
    Node* sparkleNode = jigsaw->CreateChild("Sparkle");
    auto* sparkle = sparkleNode->AddComponent<Platform::ParticleEmitter>();
    sparkle->Sprite = parent->GetEngine().Resources().GetSprite("fx_spark");
    sparkle->Duration = 0.5f;
    sparkle->Bursts = {{0.0f, 24}};
    sparkle->ShapeBox = {PieceSize.x, PieceSize.y};
    sparkle->LifetimeMin = 0.35f;
    sparkle->LifetimeMax = 0.7f;
    sparkle->SpeedMin = 60;
    sparkle->SpeedMax = 220;
    sparkle->SizeMin = 14;
    sparkle->SizeMax = 34;
    sparkle->SizeOverLife = 0.3f;
    sparkle->StartColor = Color::FromRgb(0xfff3a0);
    sparkle->EndColor = Color::FromRgb(0xffffff, 0.0f);
    sparkle->MaxParticles = 60;
    panel->sparkle = sparkle;

    panel->subDescription = UiBuilder::AddText(root, "SubDescription", TextTag{"journey_sub_description"}, {0, -150},
                                               {620, 50}, 30, false, Hint);
    // Takes the same spot as the sub-description, so it starts hidden and the celebration swaps
    // the two.
    panel->allLevelsCompleteText = UiBuilder::AddText(root, "AllLevelsComplete", TextTag{"journey_all_clear"},
                                                      {0, -150}, {620, 70}, 48, true, Gold);
    panel->allLevelsCompleteText->GetNode()->SetActive(false);
    panel->levelStartButton =
        UiBuilder::AddButton(root, "LevelStartButton", "btn_green", {0, -290}, {440, 150}, "Level 1", "icon_play");
    panel->levelStartButton->MainAction = true;
    // The caption is looked up by its node name; if there is no such child, levelStartCaption
    // stays null.
    if (Node* caption = panel->levelStartButton->GetNode()->Find("Caption"))
        panel->levelStartCaption = caption->GetComponent<Platform::Text>();
    panel->backButton =
        UiBuilder::AddButton(root, "BackButton", "btn_round_pink", {-260, -520}, {112, 112}, {}, "icon_back");
    panel->galleryButton =
        UiBuilder::AddButton(root, "GalleryButton", "btn_round_purple", {260, -520}, {112, 112}, {}, "icon_gallery");
    // Over everything while an earned piece flies: a click puts it in place.
    panel->earnedSkipButton = UiBuilder::AddButton(root, "EarnedSkip", "", {}, {}, {});
    panel->earnedSkipButton->GetNode()->Stretch();
    // Keeps focus navigation off a button that the player cannot see.
    panel->earnedSkipButton->Focusable = false;
    // Alpha 0 hides the image while the node is active, so the button covers the screen without
    // dimming the flight.
    panel->earnedSkipButton->GetComponent<Image>()->SetColor(Color::White().WithAlpha(0.0f));
    panel->earnedSkipButton->GetNode()->SetActive(false);

    // The gallery: one item per season, three to a row.
    Node* gallery = root->CreateChild("GalleryPanel");
    gallery->Stretch();
    Node* galleryDesc = gallery->CreateChild("GalleryDescription");
    galleryDesc->SetAnchoredPosition({0, 470});
    galleryDesc->SetSizeDelta({620, 50});
    UiBuilder::AddText(galleryDesc, "Text", TextTag{"journey_gallery_description"}, {}, {640, 50}, 28, false, Hint);
    UiBuilder::AddText(gallery, "Title", TextTag{"journey_gallery"}, {0, 540}, {620, 70}, 48, true, Gold);
    panel->galleryDescription = galleryDesc;
    // Seasons count from 1, columns and rows from 0. Season 1 sits at (-214, 250); season 5 gives
    // column 1, row 1 and so (0, -30).
    for (int s = 1; s <= seasons; ++s) {
        const int col = (s - 1) % 3;
        const int row = (s - 1) / 3;
        Image* frame = UiBuilder::AddImage(gallery, "GalleryItem" + std::to_string(s), "gallery_frame",
                                           {-214.0f + 214.0f * col, 250.0f - 280.0f * row}, {200, 250});
        Node* n = frame->GetNode();
        auto* item = n->AddComponent<GalleryItem>();
        item->SeasonNumber = s;
        item->TitleTag = "season" + std::to_string(s) + "_title";
        item->SubTitleTag = item->TitleTag;
        item->ArtDescTag = "season" + std::to_string(s) + "_art";
        item->flagSprite = "flag";
        item->coveredImage = UiBuilder::AddImage(n, "Covered", "gallery_covered", {0, 22}, {170, 170});
        item->completedImage =
            UiBuilder::AddImage(n, "Completed", "season" + std::to_string(s) + "_picture", {0, 22}, {170, 170});
        item->currentMark = UiBuilder::AddImage(n, "CurrentMark", item->flagSprite, {0, 22}, {110, 110});
        // The finished picture itself is the button that opens the complete view, so its image has
        // to take pointer hits.
        item->completedButton = item->completedImage->GetNode()->AddComponent<Platform::Button>();
        item->completedImage->RaycastTarget = true;
        item->titleText = UiBuilder::AddText(n, "Title", "", {0, -96}, {196, 40}, 24, true);
        item->OnOpenPressed = [panel](GalleryItem& it) { panel->OpenCompleteView(it); };
        // Items start locked; UpdateGalleryItem gives them their real state.
        item->SetLock();
        panel->galleryItems.push_back(item);
    }
    gallery->SetActive(false);
    panel->galleryPanel = gallery;

    Node* complete = root->CreateChild("CompleteView");
    complete->Stretch();
    panel->completeViewTitle = UiBuilder::AddText(complete, "Title", "", {0, 540}, {620, 70}, 48, true, Gold);
    UiBuilder::AddImage(complete, "Frame", "panel_inner", JigsawCentre,
                        {PieceSize.x * PieceColumns + 36, PieceSize.y * PieceRows + 36});
    // Same centre and size as the assembled jigsaw, so a finished picture appears exactly where
    // its pieces lie.
    panel->completeViewImage = UiBuilder::AddImage(complete, "Picture", "", JigsawCentre,
                                                   {PieceSize.x * PieceColumns, PieceSize.y * PieceRows});
    panel->completeViewDescription =
        UiBuilder::AddText(complete, "Description", "", {0, -190}, {600, 100}, 30, false, Hint);
    complete->SetActive(false);
    panel->completeViewPanel = complete;

    // The click does not step back by itself: it goes to OnClosePressed, and the step is made by
    // OnBackButton, whose result tells whether the panel may close.
    panel->backButton->OnClick.AddListener([panel] {
        if (panel->IsCelebrating()) return;
        Support::PlaySound(Defines::SoundKey::Button_1);
        if (panel->OnClosePressed) panel->OnClosePressed();
    });
    panel->galleryButton->OnClick.AddListener([panel] {
        if (!panel->IsCelebrating()) panel->OnButtonEnableGallery();
    });
    panel->levelStartButton->OnClick.AddListener([panel] {
        if (panel->IsCelebrating()) return;
        Support::PlaySound(Defines::SoundKey::Button_0);
        if (panel->OnPlayPressed) panel->OnPlayPressed();
    });
    // Landscape: the season's name, the jigsaw and its words on the left; the
    // buttons on the right. Not grown: the celebration scales the jigsaw itself.
    auto* layout = root->AddComponent<LandscapeLayout>();
    LandscapeLayout::Group picture;
    picture.column = LandscapeLayout::Column::Left;
    // Read as left, bottom, width and height, this spans y from -190 to 580: the name's top edge
    // is at 575 and the lower texts end at -185. The buttons' rectangle goes on below, from -580
    // to -210. Moving a part beyond these bounds means changing its rectangle too.
    picture.portrait = {-320, -190, 640, 770};
    const int pictureGroup = layout->AddGroup(picture);
    layout->Add(pictureGroup, {panel->artNameText->GetNode(), seasonDesc, jigsaw, fireworksNode,
                               panel->subDescription->GetNode(), panel->allLevelsCompleteText->GetNode()});
    LandscapeLayout::Group buttons;
    buttons.column = LandscapeLayout::Column::Right;
    buttons.portrait = {-320, -580, 640, 370};
    buttons.largestScale = 1.25f;
    const int buttonGroup = layout->AddGroup(buttons);
    layout->Add(buttonGroup,
                {panel->levelStartButton->GetNode(), panel->backButton->GetNode(), panel->galleryButton->GetNode()});
    return panel;
}

// Goes as far as the shorter of the two lists; a missing sprite leaves the piece's old picture.
// Call it when the season's pieces change, before UpdateJourneyJigsawPanel. Calling it ahead of
// each refresh would keep lastShownLevel at 0, and no piece would ever count as earned.
void JourneyPanel::InitJourneyJigsawPanel(const Scriptable::SpriteAssetsEntity& sprites)
{
    for (size_t i = 0; i < jigsawPieces.size() && i < sprites.SpriteAssets.size(); ++i)
        if (sprites.SpriteAssets[i] && jigsawPieces[i]) jigsawPieces[i]->Sprite = sprites.SpriteAssets[i];
    // Another season's pieces: nothing on them was earned just now.
    lastShownLevel = 0;
    earnedPending = false;
}

void JourneyPanel::UpdateJourneyJigsawPanel(int currentLevel, bool allCleared)
{
    // Earned means exactly one level more than last shown: after 6, level 7 sets the flag and
    // piece 6 will fly. The first update after new pieces (lastShownLevel 0) and a jump of two
    // levels do not set it. A repeated update with 7 leaves it set, so refreshing before the panel
    // opens does not lose the flight.
    if (!allCleared && lastShownLevel > 0 && currentLevel == lastShownLevel + 1) earnedPending = true;
    if (!allCleared) lastShownLevel = currentLevel;
    // Ends as the index of the last piece shown: 6 for level 7, 19 for a complete season or a
    // level past 20, and -1 for level 0.
    currentPiece = -1;
    for (size_t i = 0; i < jigsawPieces.size(); ++i) {
        const bool shown = allCleared || static_cast<int>(i) < currentLevel;
        if (!jigsawPieces[i]) continue;
        jigsawPieces[i]->GetNode()->SetActive(shown);
        // Undoes a scale that an interrupted effect may have left on the piece.
        jigsawPieces[i]->GetNode()->SetLocalScale(1.0f);
        // Reached only for pieces that exist, so a currentPiece of 0 or more points at a non-null
        // entry. PlayCurrentPieceEffect relies on this.
        if (shown) currentPiece = static_cast<int>(i);
    }
}

// Asks for each piece's own active state, so the count also holds while the panel is closed.
int JourneyPanel::VisiblePieceCount() const
{
    int n = 0;
    for (const Image* piece : jigsawPieces) n += piece && piece->GetNode()->ActiveSelf() ? 1 : 0;
    return n;
}

// Two passes, the second overriding the first: a season that is both current and cleared ends up
// open. With current 3 and cleared {1, 2}, items 1 and 2 open, 3 is marked current and the rest
// are locked.
void JourneyPanel::UpdateGalleryItem(int currentSeason, const std::vector<int>& clearedSeasons)
{
    for (GalleryItem* item : galleryItems) {
        if (item->SeasonNumber == currentSeason)
            item->SetCurrent();
        else
            item->SetLock();
    }
    for (GalleryItem* item : galleryItems)
        for (int cleared : clearedSeasons)
            if (item->SeasonNumber == cleared) item->SetOpen();
}

// Returns null for a season without a gallery item; callers have to test for it.
GalleryItem* JourneyPanel::GetItem(int season) const
{
    for (GalleryItem* item : galleryItems)
        if (item->SeasonNumber == season) return item;
    return nullptr;
}

// Less than an hour is shown in minutes: 12 min 1 s gives 13, exactly 12 min stays 12, and a
// single tick gives 1. A full hour, zero and negative values take the days and hours form.
std::string SeasonTimeLeftText(const SeasonProgression::TimeLeft& left)
{
    constexpr int64_t hour = 60 * Platform::DateTime::TicksPerMinute;
    if (left.Ticks > 0 && left.Ticks < hour) {
        const int64_t minutes =
            (left.Ticks + Platform::DateTime::TicksPerMinute - 1) / Platform::DateTime::TicksPerMinute;
        return UIStrings::Format("season_time_left_minutes", std::to_string(minutes));
    }
    return UIStrings::Format("season_time_left", std::to_string(left.Days()), std::to_string(left.Hours()));
}

// Returns a string tag, not the text to display; a season without an item gets the fixed tag
// ArtName.
std::string JourneyPanel::GetJourneyArtNameString(int season) const
{
    const GalleryItem* item = GetItem(season);
    return item ? item->TitleTag : "ArtName";
}

void JourneyPanel::UpdateArtNameText(int seasonNumber)
{
    // The tag is captured by copy, so the composing function does not depend on the gallery item.
    if (artNameText)
        UiBuilder::SetComposedText(artNameText,
                                   [tag = GetJourneyArtNameString(seasonNumber)] { return UIStrings::Get(tag); });
    // For a season without an item the two lower texts stay as they were.
    if (!GetItem(seasonNumber)) return;
    Show(subDescription, true);
    Show(allLevelsCompleteText, false);
}

// Takes one step back. True means the jigsaw was already in front and the panel may close; false
// means a view was closed and the panel stays. From the complete view it takes two steps to reach
// the jigsaw, which is what OnEnable uses.
bool JourneyPanel::OnBackButton()
{
    // Without a gallery panel the complete view has nothing to return to, so it goes straight to
    // the jigsaw. This branch must bring back everything OnButtonEnableGallery hid.
    if (IsGalleryOpen() || (IsCompleteViewOpen() && !galleryPanel)) {
        Show(galleryPanel, false);
        Show(completeViewPanel, false);
        Show(jigsawPanel, true);
        Show(artNameText, true);
        Show(seasonDescription, true);
        Show(infoText, true);
        Show(galleryButton, true);
        Show(levelStartButton, true);
        Show(subDescription, true);
        return false;
    }
    // Only the gallery comes back here; the jigsaw's parts stay hidden until the next step back.
    if (IsCompleteViewOpen()) {
        Show(completeViewPanel, false);
        Show(galleryPanel, true);
        return false;
    }
    Show(jigsawPanel, true);
    Show(seasonDescription, true);
    Show(infoText, true);
    Show(galleryButton, true);
    return true;
}

// Hides the jigsaw's parts one by one rather than the root, since the gallery is a child of the
// same root. A part newly added to the base view has to be hidden here and shown again in
// OnBackButton.
void JourneyPanel::OnButtonEnableGallery()
{
    if (IsGalleryOpen()) return;
    Support::PlaySound(Defines::SoundKey::Button_0);
    Support::ShowInterstitialAdWithDelay();
    Show(jigsawPanel, false);
    Show(completeViewPanel, false);
    Show(seasonDescription, false);
    Show(galleryButton, false);
    Show(levelStartButton, false);
    Show(subDescription, false);
    Show(artNameText, false);
    Show(galleryPanel, true);
    Show(galleryDescription, true);
}

// Copies the picture and tags out of the item, so the view can be shown while the gallery is
// hidden. The gallery keeps its state for the step back.
void JourneyPanel::OpenCompleteView(GalleryItem& item)
{
    Support::PlaySound(Defines::SoundKey::Button_0);
    Show(galleryPanel, false);
    if (completeViewImage && item.completedImage) completeViewImage->Sprite = item.completedImage->Sprite;
    if (completeViewTitle)
        UiBuilder::SetComposedText(completeViewTitle, [tag = item.TitleTag] { return UIStrings::Get(tag); });
    if (completeViewDescription)
        UiBuilder::SetComposedText(completeViewDescription, [tag = item.ArtDescTag] { return UIStrings::Get(tag); });
    Show(artNameText, false);
    Show(completeViewPanel, true);
}

void JourneyPanel::OnEnable()
{
    // The order matters: the first call turns the complete view into the gallery, the second turns
    // the gallery into the jigsaw.
    if (IsCompleteViewOpen()) OnBackButton();
    if (IsGalleryOpen()) OnBackButton();
    // Must come before the choice of effect, because the refresh may update currentPiece and
    // earnedPending.
    if (OnRefresh) OnRefresh();
    // Avoids a second stack entry when the panel is already on top.
    if (Support::TopClosable() != &node()) Support::PushClosable(&node());
    if (OnSeasonCompleted && OnSeasonCompleted()) {
        // The handle is what IsCelebrating looks at. The early return leaves the flag and start
        // button to the celebration's end.
        celebration = StartCoroutine(CelebrationAsync());
        return;
    }
    Show(subDescription, true);
    Show(levelStartButton, true);
    Show(allLevelsCompleteText, false);
    if (earnedPending)
        PlayEarnedPieceFlight();
    else
        PlayCurrentPieceEffect();
}

void JourneyPanel::OnDisable()
{
    // Comes before the tweens are killed, because landing adds a glow tween of its own that the
    // loop below then removes.
    if (flyingPiece >= 0) SkipEarnedPieceFlight();
    for (Platform::TweenRef& t : tweens) t.Kill();
    tweens.clear();
    flagBob.Kill();
    if (jigsawOutline) jigsawOutline->SetAlpha(0.0f);
    if (jigsawPanel) {
        jigsawPanel->SetLocalScale(1.0f);
        // A celebration may have left the jigsaw enlarged or off to the side; the next opening has
        // to find it in place.
        jigsawPanel->SetAnchoredPosition(JigsawCentre);
    }
    // Pops only its own entry; if another panel is on top, the stack is left alone.
    if (Support::TopClosable() == &node()) Support::PopClosable();
}

// Puts the flag on the current piece and starts its endless bob. It can be called again at will:
// the old bob is killed first, so two loops do not pull at the same height.
void JourneyPanel::PlaceFlag()
{
    if (!flag) return;
    flagBob.Kill();
    Node* f = flag->GetNode();
    if (currentPiece < 0) {
        f->SetActive(false);
        return;
    }
    // 46 units above the piece's centre, which is 10 below the cell's top edge. For piece 7 that
    // is (0, 102).
    const Vector2 at = PieceCentre(currentPiece) + Vector2{0, PieceSize.y * 0.5f - 10};
    f->SetAnchoredPosition(at);
    // The effects raise their piece to the front, so the flag has to be raised after them or the
    // piece would cover it.
    f->SetAsLastSibling();
    f->SetLocalScale(0.0f);
    f->SetActive(true);
    tweens.push_back(Tween::Scale(f, 1.0f, 0.25f).SetEase(Platform::Ease::OutBack));
    // Each way takes 0.75 s and rises 25.6 units, so a full bob lasts 1.5 s. The 0.265 s delay
    // lets the 0.25 s pop finish first.
    flagBob = Tween::AnchorPosY(f, at.y + FlagBobUnits * CanvasPerWorldUnit, FlagBobSeconds * 0.5f)
                  .SetEase(Platform::Ease::InOutSine)
                  .SetLoops(-1, Platform::LoopType::Yoyo)
                  .SetDelay(0.265f);
}

void JourneyPanel::PlayCurrentPieceEffect()
{
    if (flag) flag->GetNode()->SetActive(false);
    if (currentPiece < 0) return;
    Node* piece = jigsawPieces[static_cast<size_t>(currentPiece)]->GetNode();
    // At five times its size the piece reaches over its neighbours, so it has to be drawn last.
    piece->SetAsLastSibling();
    if (jigsawOutline) jigsawOutline->SetAlpha(0.0f);
    piece->SetLocalScale(5.0f);
    Platform::SequenceRef seq = Tween::Sequence();
    seq.Append(Tween::Scale(piece, 1.0f, 0.2f));
    seq.Append(Tween::Scale(piece, 0.8f, 0.1f));
    seq.AppendCallback([] { Support::PlaySound(Defines::SoundKey::Jigsaw); });
    seq.Append(Tween::Scale(piece, 1.0f, 0.2f).SetEase(Platform::Ease::OutBack));
    seq.AppendCallback([this] { PlaceFlag(); });
    if (jigsawOutline) {
        Image* glow = jigsawOutline;
        // The 0.5 s delay equals the length of the sequence above and has to change with it. The
        // fade out is added to tweens as well, so closing the panel can kill it.
        tweens.push_back(Tween::Fade(glow, 0.3f, 0.25f).SetDelay(0.5f).OnComplete([this, glow] {
            tweens.push_back(Tween::Fade(glow, 0.0f, 0.25f));
        }));
    }
}

// Uses up earnedPending at once, so reopening the panel plays the ordinary drop instead of a
// second flight.
void JourneyPanel::PlayEarnedPieceFlight()
{
    earnedPending = false;
    if (flag) flag->GetNode()->SetActive(false);
    if (currentPiece < 0 || !jigsawPieces[static_cast<size_t>(currentPiece)]) return;
    // Kept apart from currentPiece, so the piece that took off is also the one that lands, even if
    // a refresh changes currentPiece on the way.
    flyingPiece = currentPiece;
    Node* piece = jigsawPieces[static_cast<size_t>(currentPiece)]->GetNode();
    piece->SetAsLastSibling();
    piece->SetLocalScale(0.0f); // out of sight until the menu has faded in
    if (earnedSkipButton) {
        // The button is reused for each flight; without this its listeners would pile up.
        earnedSkipButton->OnClick.RemoveAllListeners();
        earnedSkipButton->OnClick.AddListener([this] { SkipEarnedPieceFlight(); });
        // Goes to the front of the root's children, so a click anywhere reaches it before the
        // other buttons.
        earnedSkipButton->GetNode()->SetAsLastSibling();
        earnedSkipButton->GetNode()->SetActive(true);
    }
    earnedFlight = StartCoroutine(EarnedPieceAsync());
}

Platform::Routine JourneyPanel::EarnedPieceAsync()
{
    // The panel opens with the menu, under the scene fade: the flight waits for it.
    co_await Platform::WaitForSecondsRealtime(EarnedDelaySeconds);
    // The piece may have been put in place during the wait; -1 must not reach the array index
    // below.
    if (flyingPiece < 0) co_return;
    Node* piece = jigsawPieces[static_cast<size_t>(flyingPiece)]->GetNode();
    // From the play button, the way the player came back.
    const Vector2 from = levelStartButton && jigsawPanel
                             ? jigsawPanel->InverseTransformPoint(levelStartButton->GetNode()->Position().XY())
                             : Vector2{} - JigsawCentre;
    // The start point is in the jigsaw's own coordinates, like PieceCentre, hence the conversion
    // from the button's world position, which also holds when the layout has moved the two.
    // Without a button it is (0, -150), the root's centre as seen from the jigsaw.
    piece->SetAnchoredPosition(from);
    piece->SetLocalScale(EarnedStartScale);
    tweens.push_back(
        Tween::AnchorPos(piece, PieceCentre(flyingPiece), EarnedFlightSeconds).SetEase(Platform::Ease::OutQuint));
    // Same length and ease as the move, so the piece shrinks and arrives together. Landing hangs
    // on this tween alone and so runs once.
    tweens.push_back(
        Tween::Scale(piece, 1.0f, EarnedFlightSeconds).SetEase(Platform::Ease::OutQuint).OnComplete([this] {
            LandEarnedPiece();
        }));
}

// Works at both stages: stopping the routine covers a click during the wait, killing the piece's
// tweens covers one in mid-flight. Once the piece has landed it does nothing.
void JourneyPanel::SkipEarnedPieceFlight()
{
    if (flyingPiece < 0) return;
    StopCoroutine(earnedFlight);
    Node* piece = jigsawPieces[static_cast<size_t>(flyingPiece)]->GetNode();
    Tween::Kill(piece);
    LandEarnedPiece();
}

// The shared end of a full flight and a skipped one. Position and scale are set outright because a
// skipped piece may still be anywhere on its path. The test for -1 makes a second call harmless.
void JourneyPanel::LandEarnedPiece()
{
    if (flyingPiece < 0) return;
    Node* piece = jigsawPieces[static_cast<size_t>(flyingPiece)]->GetNode();
    piece->SetAnchoredPosition(PieceCentre(flyingPiece));
    piece->SetLocalScale(1.0f);
    if (sparkle) {
        sparkle->GetNode()->SetAnchoredPosition(PieceCentre(flyingPiece));
        sparkle->GetNode()->SetAsLastSibling();
        sparkle->Play();
    }
    // Cleared after its last use as an index; the sparkle above still needs it.
    flyingPiece = -1;
    if (earnedSkipButton) earnedSkipButton->GetNode()->SetActive(false);
    Support::PlaySound(Defines::SoundKey::Jigsaw);
    if (jigsawOutline) {
        Image* glow = jigsawOutline;
        tweens.push_back(Tween::Fade(glow, 0.3f, 0.25f).OnComplete([this, glow] {
            tweens.push_back(Tween::Fade(glow, 0.0f, 0.25f));
        }));
    }
    // When landing is forced by the panel closing, no flag is started on a hidden jigsaw.
    if (node().ActiveInHierarchy()) PlaceFlag();
}

void JourneyPanel::SetButtonsInteractable(bool on)
{
    for (Platform::Button* b : {levelStartButton, backButton, galleryButton})
        if (b) b->Interactable = on;
}

// Runs for about 14.2 s with the panel's buttons and the back button off: 0.5 s, glow 4 s, hold 7
// s, then 2.7 s for the fades, the slide and the return of the texts. Both are switched on again
// only at the very end, so an added early exit would have to do that too.
Platform::Routine JourneyPanel::CelebrationAsync()
{
    SetButtonsInteractable(false);
    Support::LockBackButton();
    Show(subDescription, false);
    Show(levelStartButton, false);
    Show(flag, false);
    if (allLevelsCompleteText) {
        // An earlier celebration faded this text to 0, so the alpha has to be restored before it
        // is shown.
        allLevelsCompleteText->SetAlpha(1.0f);
        allLevelsCompleteText->GetNode()->SetActive(true);
    }
    co_await Platform::WaitForSeconds(0.5f);
    if (OnCelebrationShown) OnCelebrationShown();
    if (jigsawOutline) {
        // Each round fades in for 1 s and out for 1 s; the waits match the fades, so they do not
        // overlap.
        for (int i = 0; i < 2; ++i) {
            Tween::Fade(jigsawOutline, 0.3f, 1.0f);
            co_await Platform::WaitForSeconds(1.0f);
            Tween::Fade(jigsawOutline, 0.0f, 1.0f);
            co_await Platform::WaitForSeconds(1.0f);
        }
    }
    Support::PlaySound(Defines::SoundKey::Jigsaw_Complete);
    if (fireworks) fireworks->Play();
    co_await Platform::WaitForSeconds(CelebrationHoldSeconds);
    if (allLevelsCompleteText) Tween::Fade(allLevelsCompleteText, 0.0f, 0.5f);
    co_await Platform::WaitForSeconds(0.5f);
    Show(allLevelsCompleteText, false);
    if (jigsawPanel) {
        Tween::Scale(jigsawPanel, 1.07f, 0.25f);
        if (artNameText) Tween::Fade(artNameText, 0.0f, 0.25f);
        co_await Platform::WaitForSeconds(0.25f);
        Tween::AnchorPosX(jigsawPanel, JigsawCentre.x - 6 * CanvasPerWorldUnit, 0.5f);
        co_await Platform::WaitForSeconds(0.5f);
        // Jumps from 768 units left of its place to 768 units right of it. OnRevealReserved is
        // called at this point, while the jigsaw is out to the side, so the change of pieces is
        // not seen; calling it earlier would swap them in view.
        jigsawPanel->SetAnchoredPosition({JigsawCentre.x + 6 * CanvasPerWorldUnit, JigsawCentre.y});
        if (OnRevealReserved) OnRevealReserved();
        Tween::AnchorPosX(jigsawPanel, JigsawCentre.x, 0.7f).SetEase(Platform::Ease::InOutBack);
        co_await Platform::WaitForSeconds(0.7f);
        Tween::Scale(jigsawPanel, 1.0f, 0.25f);
        if (artNameText) Tween::Fade(artNameText, 1.0f, 0.25f);
        co_await Platform::WaitForSeconds(0.25f);
    }
    if (subDescription) {
        // Set to 0 before the node is switched on, so the text does not flash at full strength
        // before fading in.
        subDescription->SetAlpha(0.0f);
        subDescription->GetNode()->SetActive(true);
        Tween::Fade(subDescription, 1.0f, 0.25f);
    }
    co_await Platform::WaitForSeconds(0.25f);
    Show(levelStartButton, true);
    co_await Platform::WaitForSeconds(0.25f);
    // Comes after OnRevealReserved, so the flag goes to whatever piece the latest update made
    // current.
    PlaceFlag();
    SetButtonsInteractable(true);
    Support::UnlockBackButton();
}

} // namespace DrennGames::UI
