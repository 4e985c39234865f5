#pragma once
// NotificationManager (DynamicSingleton): the player's choice about local
// notifications and the daily reminder. The choice is stored under
// "isNotificationEnabled" (absent = never asked, 1 = on, 0 = off). A desktop
// program cannot wake itself, so the schedule is kept in the data folder
// ("reminder.json": when it fires next, its text tag); while the game runs, a
// reminder that falls due is shown through ShowNotification (the desktop's
// notification service, installed by the game program; without one it is
// logged), and while it is closed by a systemd user timer where the player
// has one (SystemdUserTimer: written when a reminder is scheduled, removed
// when reminders are turned off or refused). Scheduled keeps the reminders
// of this run for tests.
//   Init (start-up): everything is cancelled; a player asked before goes
//   through the permission routine again and, when on, gets a new reminder;
//   a player never asked is not asked now. IsInit is set when done.
//   The permission routine clears the game manager's IsEnablePausePanel
//   (the system dialogue sends the game to the background), waits for the
//   answer (a frame here), stores it, and one frame later sets the flag
//   again and completes. The question is our own yes/no dialogue
//   (PermissionDialog, installed by the UI); PermissionResponder answers in
//   its place (tests). With neither, the stored choice is kept, and a player
//   never asked allows.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Core/Singleton/DynamicSingleton.h"

namespace DrennGames::FrameWork {

class NotificationManager : public DynamicSingleton<NotificationManager> {
public:
    static constexpr const char* titleTag = "title";
    static constexpr const char* textTags[] = {"push_1", "push_2", "push_3"};

    struct Reminder {
        std::string ChannelId;
        std::string TitleTag;
        std::string TextTag;
        int FireAfterSeconds = 0;
        int RepeatSeconds = 0;
    };
    static constexpr const char* ScheduleFileName = "reminder.json";

    // The texts of the tags in the player's language (the UI installs it; without it, the tags).
    static inline std::function<std::string(const std::string& tag)> TextOf;
    // Shows a notification; false when there is no notification service.
    static inline std::function<bool(const std::string& title, const std::string& text)> ShowNotification;
    // Asks the player; calls back with the answer.
    static inline std::function<void(std::function<void(bool allowed)>)> PermissionDialog;

    bool IsNotificationEnabled = false;
    bool IsInit = false;
    std::function<bool()> PermissionResponder;
    std::vector<Reminder> Scheduled;
    int PermissionRequestCount = 0;

    void Init();
    void EnableNotificationRoutine(std::function<void()> onComplete);
    void ToggleNotificationStatus(std::function<void()> onComplete);
    Platform::Routine RequestPermissionAsync(std::function<void()> onComplete);
    void ReserveLocalNotification();
    static void CancelAllNotification();
    // Shows the reminder when it is due (checked about once a second of play).
    void Update() override;
    // Shows the scheduled reminder if its time has come and moves it a day on; true when shown.
    bool ShowDueReminder();
    static std::filesystem::path SchedulePath();

private:
    Platform::Routine InitAsync();
    Platform::Routine EnableAsync(std::function<void()> onComplete);
    Platform::Routine ToggleAsync(std::function<void()> onComplete);
    bool StoredChoiceIsOn() const;
    float sinceCheck = 0.0f;
};

} // namespace DrennGames::FrameWork
