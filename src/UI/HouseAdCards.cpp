/*
 * Builds the node trees for house adverts and hands the two builders to HouseAdProvider as static
 * hooks. The full-screen builder returns its countdown text and close button in a CardView, so
 * whoever calls it can drive them; the banner builder returns nothing. No timer runs and no click
 * is handled here.
 */
#include "UI/HouseAdCards.h"

#include "Platform/Button.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "SDKs/HouseAdProvider.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using FrameWork::AdFormat;
using FrameWork::HouseAdProvider;
using Platform::Color;

namespace {

int g_cardsShown = 0; // the two invitations take turns

HouseAdProvider::CardView BuildCard(Platform::Node* canvas, AdFormat format)
{
    Platform::Node* panel = UiBuilder::AddScreenPanel(canvas, "Panel", 0.92f);
    // The journey wording is the default. Other than for rewarded cards, the counter is read and
    // then raised, so count 0 gives journey, 1 gives season and 2 gives journey again. A rewarded
    // card takes the first branch and leaves the counter alone, so it does not use up a turn.
    std::string title = "house_ad_journey_title", body = "house_ad_journey_body", art = "box_rocket";
    if (format == AdFormat::Rewarded) {
        title = "house_ad_rewarded_title";
        body = "house_ad_rewarded_body";
        art = "icon_gift";
    } else if (g_cardsShown++ % 2 == 1) {
        title = "house_ad_season_title";
        body = "house_ad_season_body";
        art = "crown";
    }
    Platform::Node* card = UiBuilder::AddCard(panel, "Card", {0, 20}, {620, 760}, TextTag{title});
    UiBuilder::AddImage(card, "Art", art, {0, 110}, {260, 260});
    UiBuilder::AddText(card, "Body", TextTag{body}, {0, -110}, {540, 120}, 34, false, Color(0.33f, 0.27f, 0.45f, 1.0f));
    UiBuilder::AddImage(card, "Label", "btn_yellow", {-250, 330}, {90, 48});
    UiBuilder::AddText(card, "LabelText", TextTag{"house_ad_label"}, {-250, 332}, {90, 48}, 26, true,
                       Color(0.25f, 0.18f, 0.05f, 1.0f));
    if (format == AdFormat::Rewarded)
        UiBuilder::AddText(card, "Note", TextTag{"house_ad_reward_note"}, {0, -200}, {540, 60}, 28, false,
                           Color(0.85f, 0.45f, 0.1f, 1.0f));
    HouseAdProvider::CardView view;
    UiBuilder::AddImage(card, "Clock", "clock_bg", {0, -300}, {110, 110});
    view.Countdown = UiBuilder::AddText(card, "Countdown", "", {0, -300}, {110, 110}, 52, true);
    view.Close = UiBuilder::AddButton(card, "Close", "btn_round_gray", {260, 330}, {84, 84}, {}, "icon_close");
    return view;
}

void BuildBanner(Platform::Node* canvas)
{
    Platform::Node* strip = canvas->CreateChild("Strip");
    // The anchors span the bottom edge, so a width delta of 0 means the full canvas width, and the
    // pivot at y 0 makes the strip grow upwards by BannerHeight.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, HouseAdProvider::BannerHeight});
    auto* back = strip->AddComponent<Platform::Image>();
    back->SetColor(Color(0.13f, 0.16f, 0.30f, 1.0f));
    back->RaycastTarget = true;
    UiBuilder::AddImage(strip, "Art", "box_rocket", {-290, 0}, {62, 62});
    UiBuilder::AddText(strip, "Text", TextTag{"house_ad_banner"}, {20, 0}, {520, 64}, 28, true);
    UiBuilder::AddImage(strip, "Label", "btn_yellow", {322, 20}, {52, 30});
    UiBuilder::AddText(strip, "LabelText", TextTag{"house_ad_label"}, {322, 21}, {52, 30}, 17, true,
                       Color(0.25f, 0.18f, 0.05f, 1.0f));
}

} // namespace

void HouseAdCards::Install()
{
    // Both hooks are plain assignments, so calling Install again changes nothing.
    HouseAdProvider::FullScreenCardBuilder = BuildCard;
    HouseAdProvider::BannerBuilder = BuildBanner;
}

} // namespace DrennGames::UI
