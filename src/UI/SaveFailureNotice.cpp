/*
 * Shows a save error as a strip on the canvas and takes it away after ShowSeconds. The component
 * sits on the canvas and switches a separate strip node, so hiding the strip does not switch off
 * the listener or the timer.
 */
#include "UI/SaveFailureNotice.h"

#include "Frameworks/Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using FrameWork::UserDataManager;

SaveFailureNotice* SaveFailureNotice::Build(Platform::Node* canvas)
{
    auto* notice = canvas->AddComponent<SaveFailureNotice>();
    Platform::Image* strip = UiBuilder::AddImage(canvas, "SaveFailureNotice", {}, {0.0f, -598.0f}, {640.0f, 56.0f},
                                                 Platform::Color{0.12f, 0.12f, 0.16f, 0.88f});
    strip->RaycastTarget = false;
    notice->strip = strip->GetNode();
    notice->label = UiBuilder::AddText(notice->strip, "Text", "", {0.0f, 0.0f}, {600.0f, 52.0f}, 26.0f, false);
    notice->label->RaycastTarget = false;
    notice->strip->SetActive(false);
    return notice;
}

void SaveFailureNotice::Awake()
{
    listenerId = UserDataManager::OnSaveFailed.AddListener([this](const std::string& line) { Show(line); });
}

// The listener captures this, so leaving it registered would let a later failure call into a
// destroyed notice.
void SaveFailureNotice::OnDestroy() { UserDataManager::OnSaveFailed.RemoveListener(listenerId); }

void SaveFailureNotice::Show(const std::string& line)
{
    if (!strip) return;
    if (label) label->SetText(line);
    strip->SetActive(true);
    // A second failure replaces the text and restarts the full time instead of adding to it: with
    // 1 s left it goes back to 3.
    secondsLeft = ShowSeconds;
}

bool SaveFailureNotice::IsShowing() const { return strip && strip->ActiveSelf(); }

void SaveFailureNotice::Update()
{
    if (secondsLeft <= 0.0f) return;
    // Real seconds: a paused game (time scale 0) still clears the notice.
    secondsLeft -= Platform::Time::unscaledDeltaTime();
    if (secondsLeft <= 0.0f && strip) strip->SetActive(false);
}

} // namespace DrennGames::UI
