#pragma once
// HouseAdProvider: the advert service that ships. It needs no network: its
// adverts are our own cards (Journey mode, the next season) shown full
// screen with a countdown and a close button, and a strip at the bottom of
// the screen for the banner.
//   Initialize reports ready after AdInitSeconds (never, when negative: a
//   silent service), with the consent region the settings give it.
//   Load: ready after AdLoadSeconds, or failed for the share of loads set by
//   AdLoadFailRate (the "none" provider fails every load).
//   Interstitial and app-open: the close button comes when the countdown
//   ends. Rewarded: the close button is there at once (closing early pays
//   nothing); the reward is granted only when the countdown runs out.
//   After its countdown a card nobody closes leaves by itself
//   (AdAutoCloseSeconds), so unattended runs go on; its ring counts those
//   seconds down too, so it never shows empty.
//   Every shown advert reports a paid impression of 0.0 "USD".
// The look of the card comes from CardBuilder (the UI layer installs one
// made of our usual pieces); without one a plain dark card is drawn.
#include <functional>
#include <random>
#include <string>

#include "Platform/Component.h"
#include "Platform/Node.h"
#include "Services/IAdProvider.h"

namespace Platform {
class Button;
class Text;
} // namespace Platform

namespace DrennGames::FrameWork {

class HouseAdProvider : public Platform::Component, public IAdProvider {
public:
    // What a card builder hands back: where the countdown goes and the close button.
    struct CardView {
        Platform::Text* Countdown = nullptr;
        Platform::Button* Close = nullptr;
    };
    // Builds the card of `format` under a full-screen canvas.
    using CardBuilder = std::function<CardView(Platform::Node* canvas, AdFormat format)>;
    static inline CardBuilder FullScreenCardBuilder;
    // Builds the banner strip under its canvas (the bottom strip of the screen).
    static inline std::function<void(Platform::Node* canvas)> BannerBuilder;

    // The strip's height in canvas units: the room the game scenes leave
    // below the tray (its bottom edge is 80 units above the screen's).
    static constexpr float BannerHeight = 80.0f;

    // Configured by the owner before Initialize.
    std::string Name = "HouseAds";
    std::string NetworkName = "House";
    bool FailEveryLoad = false;
    double LoadFailRate = 0.0;
    float InitSeconds = 0.2f;
    bool ConsentRegion = false;
    float LoadSeconds = 0.5f;
    float InterstitialSeconds = 3.0f;
    float RewardedSeconds = 5.0f;
    float AutoCloseSeconds = 2.0f;
    float AppOpenSeconds = 2.0f;
    void SetSeed(unsigned seed) { random.seed(seed); }

    std::string PlatformName() const override { return Name; }
    void Initialize(AdEvents events, std::function<void(bool isGdpr)> onInitialized) override;
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format) const override { return Slot(format).ready; }
    void Show(AdFormat format) override;
    void HideBanner() override;
    bool IsShowingFullScreen() const override { return showing; }
    void CloseFullScreen() override;
    // Our cards use no personal data: the answer is only kept.
    void SetHasUserConsent(bool accepted) override { HasUserConsent = accepted; }
    bool HasUserConsent = false;

    bool IsBannerVisible() const { return banner.IsAlive(); }
    // The running card's canvas (tests look at it).
    Platform::Node* FullScreenCard() const { return card.Get(); }

    void OnDestroy() override;

private:
    struct FormatSlot {
        bool ready = false;
        bool loading = false;
        std::string adUnitId;
    };
    FormatSlot& Slot(AdFormat format) { return slots[static_cast<int>(format)]; }
    const FormatSlot& Slot(AdFormat format) const { return slots[static_cast<int>(format)]; }
    Platform::Routine InitAsync(std::function<void(bool)> onInitialized);
    Platform::Routine LoadAsync(AdFormat format);
    Platform::Routine ShowAsync(AdFormat format);
    void EndFullScreen(bool watchedToTheEnd);
    void ShowBannerStrip();
    void ReportRevenue(AdFormat format);
    float SecondsOf(AdFormat format) const;

    AdEvents events;
    FormatSlot slots[4];
    bool showing = false;
    bool bannerWanted = false;
    AdFormat showingFormat = AdFormat::Interstitial;
    Platform::RoutineHandle showRoutine;
    Platform::NodeRef card;
    Platform::NodeRef banner;
    std::mt19937 random{1};
};

} // namespace DrennGames::FrameWork
