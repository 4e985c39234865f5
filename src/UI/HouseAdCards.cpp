/*
 * Chooses what a house advert invites the player to and builds the nodes that show it. Install
 * hands the two builders to HouseAdProvider, which calls them with a canvas. Each builder reads
 * where the player is and whether Journey is unlocked, passes both to Choose, and turns the answer
 * into text tags and art through InvitationOf. Full-screen cards also share a running counter that
 * drives the alternation, while the banner leaves it alone.
 */
#include "UI/HouseAdCards.h"

#include <string>

#include "Core/DrennDefines.h"
#include "Managers/SceneManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Services/HouseAdProvider.h"
#include "UI/JourneyPanel.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using FrameWork::AdFormat;
using FrameWork::HouseAdProvider;
using Platform::Color;

namespace {

// Counts the non-rewarded cards built since the program started, including those whose invitation
// did not depend on the turn.
int g_cardsShown = 0; // the two invitations take turns

// Where the player is now: a journey level, or the season panel open over the menu.
bool InJourney(Platform::Engine& engine)
{
    // The manager may not exist yet, so IsExist is asked before Instance; the panel test below
    // still runs without it.
    if (FrameWork::SceneManager::IsExist() &&
        FrameWork::SceneManager::Instance()->CurrentSceneType() == Defines::SceneType::LevelModeScene)
        return true;
    // The panel can exist while hidden, so finding it is not enough: it must also be active in the
    // hierarchy.
    const auto* panel = engine.FindObjectOfType<JourneyPanel>();
    return panel && panel->GetNode()->ActiveInHierarchy();
}

bool JourneyUnlocked()
{
    // Without user data the answer is false, so the player gets the locked invitation.
    return FrameWork::UserDataManager::IsExist() && FrameWork::UserDataManager::Instance()->IsUnlockedJourneyMode();
}

struct Invitation {
    // All four are keys, not display text: three localization tags and a sprite name.
    std::string title, body, banner, art;
    bool withScore = false; // its texts' "{0}" is the unlock score
};

Invitation InvitationOf(HouseInvitation kind)
{
    switch (kind) {
    case HouseInvitation::JourneyLocked:
        return {"house_ad_journey_title", "house_ad_journey_locked_body", "house_ad_banner_locked", "box_rocket", true};
    case HouseInvitation::Season: return {"house_ad_season_title", "house_ad_season_body", "house_ad_banner", "crown"};
    case HouseInvitation::Classic:
        return {"house_ad_classic_title", "house_ad_classic_body", "house_ad_banner_classic", "icon_trophy"};
    // Journey shares the return after the switch, which also gives every path a value.
    case HouseInvitation::Journey: break;
    }
    return {"house_ad_journey_title", "house_ad_journey_body", "house_ad_banner", "box_rocket"};
}

// A text of the invitation; the locked one's texts carry the unlock score.
Platform::Text* AddInvitationText(Platform::Node* parent, const std::string& name, const std::string& tag,
                                  bool withScore, Platform::Vector2 at, Platform::Vector2 size, float fontSize,
                                  bool bold, Color color)
{
    // A plain text is bound to its tag directly. One with a score starts empty, and LocalizeValue
    // then fills it from the tag with the number put in.
    if (!withScore) return UiBuilder::AddText(parent, name, TextTag{tag}, at, size, fontSize, bold, color);
    return UiBuilder::LocalizeValue(UiBuilder::AddText(parent, name, "", at, size, fontSize, bold, color), tag,
                                    std::to_string(Defines::DrennDefines::JourneyModeUnLockRequiredScore));
}

HouseAdProvider::CardView BuildCard(Platform::Node* canvas, AdFormat format)
{
    Platform::Node* panel = UiBuilder::AddScreenPanel(canvas, "Panel", 0.92f);
    // The counter moves only when the right-hand branch runs, so a rewarded card does not use up a
    // turn.
    Invitation invitation = InvitationOf(HouseAdCards::Choose(InJourney(canvas->GetEngine()), JourneyUnlocked(),
                                                              format == AdFormat::Rewarded ? 0 : g_cardsShown++));
    std::string title = invitation.title, art = invitation.art;
    // A rewarded card replaces the chosen title, body and art. It must clear withScore too, or a
    // player with Journey locked would have the rewarded body sent down the score path.
    if (format == AdFormat::Rewarded) {
        title = "house_ad_rewarded_title";
        invitation.body = "house_ad_rewarded_body";
        invitation.withScore = false;
        art = "icon_gift";
    }
    Platform::Node* card = UiBuilder::AddCard(panel, "Card", {0, 20}, {620, 760}, TextTag{title});
    UiBuilder::AddImage(card, "Art", art, {0, 110}, {260, 260});
    AddInvitationText(card, "Body", invitation.body, invitation.withScore, {0, -110}, {540, 120}, 34, false,
                      Color(0.33f, 0.27f, 0.45f, 1.0f));
    UiBuilder::AddImage(card, "Label", "btn_yellow", {-250, 330}, {90, 48});
    UiBuilder::AddText(card, "LabelText", TextTag{"house_ad_label"}, {-250, 332}, {90, 48}, 26, true,
                       Color(0.25f, 0.18f, 0.05f, 1.0f));
    if (format == AdFormat::Rewarded)
        UiBuilder::AddText(card, "Note", TextTag{"house_ad_reward_note"}, {0, -200}, {540, 60}, 28, false,
                           Color(0.85f, 0.45f, 0.1f, 1.0f));
    HouseAdProvider::CardView view;
    // The clock comes before the countdown at the same place and size, so the number draws on top
    // of it.
    UiBuilder::AddImage(card, "Clock", "clock_bg", {0, -300}, {110, 110});
    view.Countdown = UiBuilder::AddText(card, "Countdown", "", {0, -300}, {110, 110}, 52, true);
    view.Close = UiBuilder::AddButton(card, "Close", "btn_round_gray", {260, 330}, {84, 84}, {}, "icon_close");
    view.Close->MainAction = true;
    return view;
}

void BuildBanner(Platform::Node* canvas)
{
    Platform::Node* strip = canvas->CreateChild("Strip");
    // Anchored to both bottom corners with a width delta of 0, the strip follows the canvas width;
    // the bottom pivot makes it grow upwards from the screen edge by BannerHeight.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, HouseAdProvider::BannerHeight});
    auto* back = strip->AddComponent<Platform::Image>();
    back->SetColor(Color(0.13f, 0.16f, 0.30f, 1.0f));
    // Makes the strip itself take the taps that land on it, so they do not reach what lies
    // underneath.
    back->RaycastTarget = true;
    UiBuilder::AddImage(strip, "Art", "box_rocket", {-290, 0}, {62, 62});
    // Turn 0 means the banner never shows Season: it is Classic inside Journey, otherwise the
    // locked or the plain Journey text. The choice is made once, when the strip is built.
    const Invitation invitation =
        InvitationOf(HouseAdCards::Choose(InJourney(canvas->GetEngine()), JourneyUnlocked(), 0));
    AddInvitationText(strip, "Text", invitation.banner, invitation.withScore, {20, 0}, {520, 64}, 28, true,
                      Color::White());
    UiBuilder::AddImage(strip, "Label", "btn_yellow", {322, 20}, {52, 30});
    UiBuilder::AddText(strip, "LabelText", TextTag{"house_ad_label"}, {322, 21}, {52, 30}, 17, true,
                       Color(0.25f, 0.18f, 0.05f, 1.0f));
}

} // namespace

HouseInvitation HouseAdCards::Choose(bool inJourney, bool journeyUnlocked, int turn)
{
    // The order matters: being in Journey wins over the lock, and the turn counts only once
    // Journey is unlocked. Turns 0, 1, 2 and 3 then give Journey, Season, Journey, Season.
    if (inJourney) return HouseInvitation::Classic;
    if (!journeyUnlocked) return HouseInvitation::JourneyLocked;
    return turn % 2 == 1 ? HouseInvitation::Season : HouseInvitation::Journey;
}

void HouseAdCards::Install()
{
    // Plain assignments, so calling Install again sets the same builders and does not restart the
    // card counter.
    HouseAdProvider::FullScreenCardBuilder = BuildCard;
    HouseAdProvider::BannerBuilder = BuildBanner;
}

} // namespace DrennGames::UI
