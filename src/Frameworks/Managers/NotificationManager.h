#pragma once
// NotificationManager (DynamicSingleton): the player's choice about local
// notifications and the daily reminder. Local stand-in for the platform's
// notification service: the choice is stored under "isNotificationEnabled"
// (absent = never asked, 1 = on, 0 = off) and the reminders that would be
// scheduled are only recorded in Scheduled.
//   Init (start-up): everything is cancelled; a player asked before goes
//   through the permission routine again and, when on, gets a new reminder;
//   a player never asked is not asked now. IsInit is set when done.
//   The permission routine clears the game manager's IsEnablePausePanel
//   (the system dialogue sends the game to the background), waits for the
//   answer (a frame here), stores it, and one frame later sets the flag
//   again and completes. The answer comes from PermissionResponder; without
//   one the platform remembers: the stored choice when there is one,
//   otherwise the player allows.
#include <functional>
#include <string>
#include <vector>

#include "Frameworks/Singleton/DynamicSingleton.h"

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

private:
    Platform::Routine InitAsync();
    Platform::Routine EnableAsync(std::function<void()> onComplete);
    Platform::Routine ToggleAsync(std::function<void()> onComplete);
    bool StoredChoiceIsOn() const;
};

} // namespace DrennGames::FrameWork
