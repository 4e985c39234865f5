/*
 * Puts two hidden strips under a canvas and shows one of them for a fixed time when
 * UserDataManager reports a failed save or repaired data. The event listener fills the strip's
 * label, switches it on and sets its seconds; Update counts those down and switches it off. Each
 * strip has its own node, label and timer, so one message never shortens the other's time.
 */
#include "UI/SaveFailureNotice.h"

#include "Managers/UserDataManager.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

using FrameWork::UserDataManager;

SaveFailureNotice* SaveFailureNotice::Build(Platform::Node* canvas)
{
    // The component sits on the canvas, not on a strip, so hiding the strips does not switch off
    // the object that listens and counts.
    auto* notice = canvas->AddComponent<SaveFailureNotice>();
    Platform::Image* strip = UiBuilder::AddImage(canvas, "SaveFailureNotice", {}, {0.0f, -598.0f}, {640.0f, 56.0f},
                                                 Platform::Color{0.12f, 0.12f, 0.16f, 0.88f});
    strip->RaycastTarget = false;
    notice->strip = strip->GetNode();
    notice->label = UiBuilder::AddText(notice->strip, "Text", "", {0.0f, 0.0f}, {600.0f, 52.0f}, 26.0f, false);
    notice->label->RaycastTarget = false;
    notice->strip->SetActive(false);
    // The repair notice names a path: two lines, a smaller type.
    Platform::Image* tall = UiBuilder::AddImage(canvas, "SaveRepairedNotice", {}, {0.0f, -570.0f}, {680.0f, 112.0f},
                                                Platform::Color{0.12f, 0.12f, 0.16f, 0.88f});
    tall->RaycastTarget = false;
    notice->repairStrip = tall->GetNode();
    notice->repairLabel =
        UiBuilder::AddText(notice->repairStrip, "Text", "", {0.0f, 0.0f}, {650.0f, 106.0f}, 22.0f, false);
    notice->repairLabel->RaycastTarget = false;
    notice->repairStrip->SetActive(false);
    return notice;
}

void SaveFailureNotice::Awake()
{
    // The listeners hold this, so the ids are kept for OnDestroy to remove them before the pointer
    // goes stale.
    listenerId = UserDataManager::OnSaveFailed.AddListener([this](const std::string& line) { Show(line); });
    repairListenerId = UserDataManager::OnDataRepaired.AddListener(
        [this](const std::string& where) { ShowRepaired(UIStrings::Format("save_repaired", where)); });
}

void SaveFailureNotice::OnDestroy()
{
    UserDataManager::OnSaveFailed.RemoveListener(listenerId);
    UserDataManager::OnDataRepaired.RemoveListener(repairListenerId);
}

void SaveFailureNotice::Show(const std::string& line)
{
    if (!strip) return;
    if (label) label->SetText(line);
    strip->SetActive(true);
    // A second failure while the strip is up replaces the text and starts the 3 seconds again.
    secondsLeft = ShowSeconds;
}

void SaveFailureNotice::ShowRepaired(const std::string& text)
{
    if (!repairStrip) return;
    if (repairLabel) repairLabel->SetText(text);
    repairStrip->SetActive(true);
    repairSecondsLeft = RepairShowSeconds;
}

bool SaveFailureNotice::IsShowing() const { return strip && strip->ActiveSelf(); }
bool SaveFailureNotice::IsShowingRepaired() const { return repairStrip && repairStrip->ActiveSelf(); }

void SaveFailureNotice::Update()
{
    // Real seconds: a paused game (time scale 0) still clears the notice.
    const float dt = Platform::Time::unscaledDeltaTime();
    // Zero or less means no message is timed. With 0.01 left a 0.016 s frame gives -0.006: the
    // strip is hidden once and later frames skip it.
    if (secondsLeft > 0.0f) {
        secondsLeft -= dt;
        if (secondsLeft <= 0.0f && strip) strip->SetActive(false);
    }
    if (repairSecondsLeft > 0.0f) {
        repairSecondsLeft -= dt;
        if (repairSecondsLeft <= 0.0f && repairStrip) repairStrip->SetActive(false);
    }
}

} // namespace DrennGames::UI
