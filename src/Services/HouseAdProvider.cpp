/*
 * Acts as an advert service with timed coroutines: a load is a wait, and a full-screen advert is a
 * card on a canvas of its own. Initialize comes first, since it stores the handlers that hear of
 * loads, shows, rewards and revenue. Load fills a format's slot and Show uses it; a full-screen
 * advert ends in EndFullScreen, reached when ShowAsync runs out or through CloseFullScreen. The
 * full-screen formats share one card and one showing flag, so one is up at a time, while the
 * banner has its own canvas and may be asked for before it has loaded.
 */
#include "Services/HouseAdProvider.h"

#include <cmath>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Text.h"
#include "Platform/WaitForSeconds.h"

namespace DrennGames::FrameWork {

const char* AdFormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "AppOpenAd";
    }
    return "";
}

namespace {
// The card drawn when no builder is installed (tests without the UI).
HouseAdProvider::CardView PlainCard(Platform::Node* canvas, AdFormat format)
{
    auto* veil = canvas->CreateChild("Cover");
    veil->Stretch();
    auto* image = veil->AddComponent<Platform::Image>();
    image->SetColor(Platform::Color(0.05f, 0.05f, 0.08f, 0.96f));
    // The stretched cover takes the clicks, so they do not reach what lies beneath the advert.
    image->RaycastTarget = true;
    auto* caption = canvas->CreateChild("Caption");
    caption->SetSizeDelta({600, 120});
    caption->AddComponent<Platform::Text>()->SetText(format == AdFormat::Rewarded ? "Rewarded advert" : "Advert");
    auto* countdown = canvas->CreateChild("Countdown");
    countdown->SetAnchoredPosition({0, -120});
    countdown->SetSizeDelta({300, 80});
    HouseAdProvider::CardView view;
    view.Countdown = countdown->AddComponent<Platform::Text>();
    auto* close = canvas->CreateChild("Close");
    close->SetAnchoredPosition({280, 560});
    close->SetSizeDelta({90, 90});
    close->AddComponent<Platform::Image>()->RaycastTarget = true;
    view.Close = close->AddComponent<Platform::Button>();
    view.Close->MainAction = true;
    return view;
}
} // namespace

void HouseAdProvider::OnDestroy()
{
    // Both canvases are kept across scene loads and are not children of this node, so they have to
    // be destroyed here.
    if (Platform::Node* c = card.Get()) Platform::Node::Destroy(c);
    if (Platform::Node* b = banner.Get()) Platform::Node::Destroy(b);
}

void HouseAdProvider::Initialize(AdEvents newEvents, std::function<void(bool isGdpr)> onInitialized)
{
    events = std::move(newEvents);
    StartCoroutine(InitAsync(std::move(onInitialized)));
}

Platform::Routine HouseAdProvider::InitAsync(std::function<void(bool)> onInitialized)
{
    if (InitSeconds < 0) co_return; // a service that never answers (tests)
    co_await Platform::WaitForSecondsRealtime(InitSeconds);
    if (onInitialized) onInitialized(ConsentRegion);
}

void HouseAdProvider::Load(AdFormat format, const std::string& adUnitId)
{
    FormatSlot& slot = Slot(format);
    // Stored even when the load below is skipped, so revenue reports carry the latest id.
    slot.adUnitId = adUnitId;
    // One load per format at a time, and none while an advert is waiting; a skipped request gets
    // no event.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    StartCoroutine(LoadAsync(format));
}

Platform::Routine HouseAdProvider::LoadAsync(AdFormat format)
{
    co_await Platform::WaitForSecondsRealtime(LoadSeconds);
    FormatSlot& slot = Slot(format);
    // Cleared before the events go out, so a handler that calls Load again at once is not turned
    // away.
    slot.loading = false;
    // With a rate of 0.25, a draw from 0 up to 1 that falls below 0.25 fails, about one load in
    // four.
    const bool fail =
        FailEveryLoad || (LoadFailRate > 0 && std::uniform_real_distribution<double>(0, 1)(random) < LoadFailRate);
    if (fail) {
        if (events.OnLoadFailed)
            events.OnLoadFailed(format, FailEveryLoad ? "no advert service" : "no fill (test failure rate)");
        co_return;
    }
    slot.ready = true;
    if (events.OnLoaded) events.OnLoaded(format);
    // The banner was asked for while it was still loading, so it comes up now.
    if (format == AdFormat::Banner && bannerWanted) ShowBannerStrip();
}

float HouseAdProvider::SecondsOf(AdFormat format) const
{
    switch (format) {
    case AdFormat::Rewarded: return RewardedSeconds;
    case AdFormat::AppOpen: return AppOpenSeconds;
    default: return InterstitialSeconds;
    }
}

void HouseAdProvider::Show(AdFormat format)
{
    if (format == AdFormat::Banner) {
        bannerWanted = true;
        // Showing does not use up the banner's slot, so a hidden strip can return without another
        // load.
        if (Slot(format).ready) ShowBannerStrip();
        return;
    }
    FormatSlot& slot = Slot(format);
    // A refusal leaves the slot as it was: an advert turned away because another is showing stays
    // loaded.
    if (showing || !slot.ready) {
        if (events.OnDisplayFailed)
            events.OnDisplayFailed(format, showing ? "another advert is showing" : "not loaded");
        return;
    }
    slot.ready = false; // a card is shown once
    showing = true;
    showingFormat = format;
    showRoutine = StartCoroutine(ShowAsync(format));
}

Platform::Routine HouseAdProvider::ShowAsync(AdFormat format)
{
    Platform::Node* canvas = node().GetEngine().CreateCanvas("HouseAd");
    canvas->DontDestroyOnLoad();
    card = canvas->Ref();
    const CardView view = FullScreenCardBuilder ? FullScreenCardBuilder(canvas, format) : PlainCard(canvas, format);
    const bool rewarded = format == AdFormat::Rewarded;
    // The card can be destroyed while this routine waits, so the raw pointers in view are used
    // only after these references prove alive.
    Platform::NodeRef closeRef = view.Close ? view.Close->GetNode()->Ref() : Platform::NodeRef{};
    if (view.Close) {
        view.Close->OnClick.AddListener([this] { CloseFullScreen(); });
        // A rewarded advert may be left at any time (without its reward); the others once counted down.
        view.Close->GetNode()->SetActive(rewarded);
    }
    Platform::NodeRef countdownRef = view.Countdown ? view.Countdown->GetNode()->Ref() : Platform::NodeRef{};
    // Display and revenue are reported before the countdown, so an advert closed early still
    // counts as a paid impression.
    if (events.OnDisplayed) events.OnDisplayed(format);
    ReportRevenue(format);

    float left = SecondsOf(format);
    while (left > 0) {
        // Rounded up: 4.2 s left shows 5, and the last second shows 1.
        if (countdownRef.IsAlive()) view.Countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        co_await Platform::NextFrame();
        left -= Platform::Time::unscaledDeltaTime();
    }
    if (closeRef.IsAlive()) closeRef.Get()->SetActive(true);
    // Reached only after the full countdown. CloseFullScreen stops the routine, so closing before
    // this point grants nothing, and closing later does not take the reward back.
    if (rewarded && events.OnRewardGranted) events.OnRewardGranted(format);
    // The ring goes on counting to the card's own close, so it never sits
    // empty on screen (a short app-open advert spent half its time so).
    for (left = AutoCloseSeconds; left > 0; left -= Platform::Time::unscaledDeltaTime()) {
        if (countdownRef.IsAlive()) view.Countdown->SetText(std::to_string(static_cast<int>(std::ceil(left))));
        co_await Platform::NextFrame();
    }
    EndFullScreen(true);
}

void HouseAdProvider::CloseFullScreen()
{
    // A second click finds nothing showing and sends no second OnHidden.
    if (!showing) return;
    // Stopped first, so the routine cannot resume to grant a reward or end the same advert again.
    StopCoroutine(showRoutine);
    EndFullScreen(false);
}

void HouseAdProvider::EndFullScreen(bool)
{
    // All state is reset before OnHidden, so its handler can load or show the next advert straight
    // away. showingFormat is left alone because the event still needs it.
    showing = false;
    showRoutine = {};
    if (Platform::Node* c = card.Get()) Platform::Node::Destroy(c);
    card = {};
    if (events.OnHidden) events.OnHidden(showingFormat);
}

void HouseAdProvider::ShowBannerStrip()
{
    // A strip that is already up stays, and no further impression is reported for it.
    if (banner.IsAlive()) return;
    Platform::Node* canvas = node().GetEngine().CreateCanvas("HouseBanner");
    canvas->DontDestroyOnLoad();
    banner = canvas->Ref();
    if (BannerBuilder) {
        BannerBuilder(canvas);
    } else {
        auto* strip = canvas->CreateChild("Strip");
        strip->SetAnchors({0, 0}, {1, 0});
        strip->SetPivot({0.5f, 0});
        strip->SetSizeDelta({0, BannerHeight});
        strip->AddComponent<Platform::Image>()->SetColor(Platform::Color(0.1f, 0.1f, 0.15f, 1.0f));
    }
    ReportRevenue(AdFormat::Banner);
}

void HouseAdProvider::HideBanner()
{
    // Also keeps a banner that is still loading from appearing when its load completes.
    bannerWanted = false;
    if (Platform::Node* b = banner.Get()) Platform::Node::Destroy(b);
    banner = {};
}

void HouseAdProvider::ReportRevenue(AdFormat format)
{
    if (!events.OnRevenuePaid) return;
    // Only the network, unit and format are filled in; the other fields keep the defaults of
    // AdRevenue.
    AdRevenue revenue;
    revenue.NetworkName = NetworkName;
    revenue.AdUnitId = Slot(format).adUnitId;
    revenue.AdFormat = AdFormatName(format);
    events.OnRevenuePaid(format, revenue);
}

} // namespace DrennGames::FrameWork
