/*
 * Keeps the player's notification choice in the preference store and a matching list of scheduled
 * reminders. The stored key has three states: absent (never asked), 0 (off) and 1 (on). Init,
 * EnableNotificationRoutine and ToggleNotificationStatus each lead to the permission routine when
 * an answer is needed, and add a reminder only if the result is on. IsNotificationEnabled mirrors
 * the stored value once one of these paths has set it.
 */
#include "Frameworks/Managers/NotificationManager.h"

#include "Frameworks/DrennDefines.h"
#include "Frameworks/Extensions.h"
#include "Frameworks/Managers/GameManager.h"
#include "Frameworks/Managers/PreventInputManager.h"
#include "Platform/Preferences/PreferenceStore.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

namespace {
Platform::PreferenceStore& Store() { return Platform::Engine::Current().Preferences(); }
bool HasChoice() { return Store().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED); }
void SetPausePanelEnabled(bool enabled)
{
    if (GameManager::IsExist()) GameManager::Instance()->IsEnablePausePanel = enabled;
}
} // namespace

bool NotificationManager::StoredChoiceIsOn() const
{
    // An absent key reads as 0, so this cannot tell "never asked" from "refused"; HasChoice makes
    // that distinction.
    return Store().GetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0) == 1;
}

void NotificationManager::CancelAllNotification()
{
    if (IsExist()) Instance()->Scheduled.clear();
}

void NotificationManager::Init()
{
    CancelAllNotification();
    if (!HasChoice()) {
        // Never asked: not asked at start-up, and no reminder.
        IsInit = true;
        return;
    }
    StartCoroutine(InitAsync());
}

Platform::Routine NotificationManager::InitAsync()
{
    // The choice is stored before this returns, so the check below sees the new answer. IsInit
    // therefore turns true some frames after Init when a choice exists.
    co_await RequestPermissionAsync({});
    if (StoredChoiceIsOn()) ReserveLocalNotification();
    IsInit = true;
}

Platform::Routine NotificationManager::RequestPermissionAsync(std::function<void()> onComplete)
{
    SetPausePanelEnabled(false);
    ++PermissionRequestCount;
    // Used when no PermissionResponder is set: a stored 0 stays 0, a stored 1 stays 1, and a
    // missing choice counts as consent and is stored as 1.
    const bool remembered = HasChoice() ? StoredChoiceIsOn() : true;
    co_await Platform::NextFrame(); // the system dialogue answers
    const bool allowed = PermissionResponder ? PermissionResponder() : remembered;
    Store().SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, allowed ? 1 : 0);
    IsNotificationEnabled = StoredChoiceIsOn();
    co_await Platform::NextFrame();
    // The pause panel stays disabled across both frame waits and is enabled again before the
    // callback runs.
    SetPausePanelEnabled(true);
    if (onComplete) onComplete();
}

void NotificationManager::EnableNotificationRoutine(std::function<void()> onComplete)
{
    StartCoroutine(EnableAsync(std::move(onComplete)));
}

Platform::Routine NotificationManager::EnableAsync(std::function<void()> onComplete)
{
    // Input is held back until the answer is stored and the reminder placed, so each path through
    // this routine must reach OnPreventStop.
    if (PreventInputManager::IsExist()) PreventInputManager::Instance()->OnPreventStart();
    // Clearing first leaves at most one reminder afterwards, and none if the answer is no.
    CancelAllNotification();
    co_await RequestPermissionAsync({});
    if (StoredChoiceIsOn()) ReserveLocalNotification();
    if (PreventInputManager::IsExist()) PreventInputManager::Instance()->OnPreventStop();
    if (onComplete) onComplete();
}

void NotificationManager::ToggleNotificationStatus(std::function<void()> onComplete)
{
    // Three cases: on turns off and drops the reminders, never asked goes through the permission
    // routine, and a stored refusal is switched on directly. The callback runs at once in the
    // first and last case, but some frames later in the second.
    if (IsNotificationEnabled) {
        Store().SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0);
        CancelAllNotification();
        IsNotificationEnabled = false;
        if (onComplete) onComplete();
        return;
    }
    if (!HasChoice()) {
        StartCoroutine(ToggleAsync(std::move(onComplete)));
        return;
    }
    // Asked before: the system permission is not asked again.
    Store().SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 1);
    IsNotificationEnabled = true;
    ReserveLocalNotification();
    if (onComplete) onComplete();
}

Platform::Routine NotificationManager::ToggleAsync(std::function<void()> onComplete)
{
    co_await RequestPermissionAsync({});
    if (IsNotificationEnabled) ReserveLocalNotification();
    if (onComplete) onComplete();
}

// Adds a reminder without removing earlier ones, so a caller has to make sure the list is empty or
// the player gets duplicates.
void NotificationManager::ReserveLocalNotification()
{
    Reminder reminder;
    reminder.ChannelId = DrennDefines::NOTIFICATION_CHANNEL_ID;
    reminder.TitleTag = titleTag;
    reminder.TextTag = textTags[Extensions::RandomRange(0, 2)]; // "push_1" or "push_2", never the third
    // The same one-day constant sets both the first delay and the repeat interval.
    reminder.FireAfterSeconds = DrennDefines::DAY_1_SEC;
    reminder.RepeatSeconds = DrennDefines::DAY_1_SEC;
    Scheduled.push_back(std::move(reminder));
}

} // namespace DrennGames::FrameWork
