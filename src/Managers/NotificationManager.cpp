/*
 * Keeps a daily reminder, with the player's choice in the preference store and the next due time
 * in a schedule file that outlasts the run. Init clears the old schedule, settles the permission
 * and writes a new schedule only if the choice is on; EnableAsync follows the same order. Update
 * polls the file, and once the time has come ShowDueReminder shows the text and moves the due time
 * on.
 */
#include "Managers/NotificationManager.h"

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Managers/GameManager.h"
#include "Managers/PreventInputManager.h"
#include "Platform/DataFolder.h"
#include "Platform/DateTime.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Services/ServiceLog.h"
#include "Services/SystemdUserTimer.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

namespace {
Platform::PreferenceStore& Store() { return Platform::Engine::Current().Preferences(); }
// The stored choice has three states: missing (never asked), 0 and 1. StoredChoiceIsOn reads a
// missing one as off, so only this test tells "never asked" from "refused".
bool HasChoice() { return Store().HasKey(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED); }
void SetPausePanelEnabled(bool enabled)
{
    if (GameManager::IsExist()) GameManager::Instance()->IsEnablePausePanel = enabled;
}
} // namespace

bool NotificationManager::StoredChoiceIsOn() const
{
    return Store().GetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0) == 1;
}

std::filesystem::path NotificationManager::SchedulePath() { return Platform::DataFolder() / ScheduleFileName; }

void NotificationManager::CancelAllNotification()
{
    // The file is removed even when no instance exists. The systemd timer is not touched here;
    // callers remove it themselves where needed.
    if (IsExist()) Instance()->Scheduled.clear();
    std::error_code ec;
    // remove gives false when there was no file, so only a real cancellation is logged; the error
    // code keeps a failure from throwing.
    if (std::filesystem::remove(SchedulePath(), ec)) ServiceLog::Info("reminder", "cancelled");
}

void NotificationManager::Init()
{
    // The old schedule goes at every start, so a reminder reserved afterwards is counted from this
    // run and not from the last one.
    CancelAllNotification();
    if (!HasChoice()) {
        // Never asked: not asked at start-up, and no reminder.
        IsInit = true;
        return;
    }
    if (!StoredChoiceIsOn()) SystemdUserTimer::Remove(); // one left from an earlier run
    StartCoroutine(InitAsync());
}

Platform::Routine NotificationManager::InitAsync()
{
    co_await RequestPermissionAsync({});
    if (StoredChoiceIsOn()) ReserveLocalNotification();
    // Set last, so whoever sees IsInit true also sees the settled choice.
    IsInit = true;
}

Platform::Routine NotificationManager::RequestPermissionAsync(std::function<void()> onComplete)
{
    SetPausePanelEnabled(false);
    ++PermissionRequestCount;
    // A player who was never asked counts as allowed, unless the responder or the dialog below
    // says otherwise. The responder goes first and is asked even when a choice is stored.
    const bool remembered = HasChoice() ? StoredChoiceIsOn() : true;
    co_await Platform::NextFrame();
    bool allowed = remembered;
    if (PermissionResponder) {
        allowed = PermissionResponder();
    } else if (PermissionDialog && !HasChoice()) {
        // Like a phone's system question, it is put once; later starts keep the answer.
        // Our own question; the routine waits as long as it stays open.
        auto answer = std::make_shared<std::optional<bool>>();
        ServiceLog::Info("reminder", "permission asked");
        // The callback holds its own share of the answer, so a reply that comes after the routine
        // has ended still writes to valid memory.
        PermissionDialog([answer](bool yes) { *answer = yes; });
        // The frame keeps `answer` alive; the condition only looks (see WaitUntil).
        const std::optional<bool>* given = answer.get();
        co_await Platform::WaitUntil([given] { return given->has_value(); });
        allowed = **answer;
    }
    ServiceLog::Info("reminder", allowed ? "permission: allowed" : "permission: refused");
    Store().SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, allowed ? 1 : 0);
    // Read back from the store, so the flag matches what the next start will read.
    IsNotificationEnabled = StoredChoiceIsOn();
    if (!allowed) SystemdUserTimer::Remove();
    co_await Platform::NextFrame();
    SetPausePanelEnabled(true);
    if (onComplete) onComplete();
}

void NotificationManager::EnableNotificationRoutine(std::function<void()> onComplete)
{
    StartCoroutine(EnableAsync(std::move(onComplete)));
}

Platform::Routine NotificationManager::EnableAsync(std::function<void()> onComplete)
{
    if (PreventInputManager::IsExist()) PreventInputManager::Instance()->OnPreventStart();
    CancelAllNotification();
    // Called without a completion: the caller's onComplete must wait until the reminder is
    // reserved and input is released again.
    co_await RequestPermissionAsync({});
    if (StoredChoiceIsOn()) ReserveLocalNotification();
    if (PreventInputManager::IsExist()) PreventInputManager::Instance()->OnPreventStop();
    if (onComplete) onComplete();
}

void NotificationManager::ToggleNotificationStatus(std::function<void()> onComplete)
{
    // There are three ways through: on goes off at once, never asked goes through the permission
    // routine, and asked before goes on at once. onComplete runs before the return in the first
    // and last, but frames later in the second.
    if (IsNotificationEnabled) {
        Store().SetInt(DrennDefines::PPKEY_IS_NOTIFICATION_ENABLED, 0);
        CancelAllNotification();
        SystemdUserTimer::Remove();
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
    // Set by hand, because this path skips RequestPermissionAsync, which otherwise sets it.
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

void NotificationManager::ReserveLocalNotification()
{
    Reminder reminder;
    reminder.ChannelId = DrennDefines::NOTIFICATION_CHANNEL_ID;
    reminder.TitleTag = titleTag;
    reminder.TextTag = textTags[Extensions::EffectsRandom().Range(0, 2)]; // "push_1" or "push_2", never the third
    reminder.FireAfterSeconds = DrennDefines::DAY_1_SEC;
    reminder.RepeatSeconds = DrennDefines::DAY_1_SEC;
    // The schedule outlives the run: the next start (or the running game) shows it when due.
    const Platform::DateTime fireAt = Platform::DateTime::UtcNow().AddSeconds(reminder.FireAfterSeconds);
    nlohmann::json file = {{"channel", reminder.ChannelId},
                           {"title_tag", reminder.TitleTag},
                           {"text_tag", reminder.TextTag},
                           {"fire_at", fireAt.ToIsoString()},
                           {"repeat_seconds", reminder.RepeatSeconds}};
    std::error_code ec;
    std::filesystem::create_directories(SchedulePath().parent_path(), ec);
    // Truncating replaces any earlier schedule, so the file holds one reminder at most. A folder
    // that could not be created shows up as a failed write below.
    std::ofstream out(SchedulePath(), std::ios::trunc);
    if (out << file.dump() << '\n')
        ServiceLog::Info("reminder", "scheduled for " + fireAt.ToIsoString());
    else
        ServiceLog::Warning("reminder", "the schedule cannot be written to \"" + SchedulePath().string() + "\"");
    // Moved only now, because the lines above still read its fields.
    Scheduled.push_back(std::move(reminder));
    // Where the player has systemd, a user timer shows it while the game is closed too.
    SystemdUserTimer::Install();
}

void NotificationManager::Update()
{
    sinceCheck += Platform::Time::unscaledDeltaTime();
    if (sinceCheck < 1.0f) return;
    // The surplus is dropped: a sum of 1.016 restarts at 0, so checks are at least one second
    // apart and the file is not opened every frame.
    sinceCheck = 0.0f;
    ShowDueReminder();
}

// True means a reminder was due, even if no notification could be shown. One due Monday 09:00 and
// found on Thursday 18:00 is shown once, and the next is set for Friday 18:00.
bool NotificationManager::ShowDueReminder()
{
    std::ifstream in(SchedulePath());
    if (!in) return false;
    // With exceptions switched off, broken text gives a discarded value, which is not an object,
    // so a damaged file counts as no reminder.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    // Closed here because the same path is opened for writing further down.
    in.close();
    if (!file.is_object() || !file.contains("fire_at") || !file["fire_at"].is_string()) return false;
    const auto fireAt = Platform::DateTime::Parse(file["fire_at"].get<std::string>());
    if (!fireAt || Platform::DateTime::UtcNow().UtcTicks() < fireAt->UtcTicks()) return false;
    // Only our own two texts are ever shown, whatever the file says.
    const std::string tag = file.value("text_tag", "") == textTags[1] ? textTags[1] : textTags[0];
    // Without a text lookup the tag itself is shown.
    const auto text = [](const std::string& t) { return TextOf ? TextOf(t) : t; };
    // Without a notification service this is false, yet the due time still moves on below;
    // otherwise the same reminder would come due again at every check.
    const bool shown = ShowNotification && ShowNotification(text(titleTag), text(tag));
    ServiceLog::Info("reminder",
                     shown ? "shown (" + tag + ")" : "due, but there is no notification service; logged only");
    // Next one a day on from now (a missed day is not shown twice).
    file["fire_at"] = Platform::DateTime::UtcNow().AddSeconds(DrennDefines::DAY_1_SEC).ToIsoString();
    std::ofstream out(SchedulePath(), std::ios::trunc);
    out << file.dump() << '\n';
    return true;
}

} // namespace DrennGames::FrameWork
