/*
 * Shows one notification through libnotify and tells the caller whether that worked. The library
 * is initialised by the first call that needs it and stays so for later ones; a failure there or
 * while showing is logged and returned as false.
 */
#include "Services/DesktopNotifications.h"

#include <libnotify/notify.h>

#include "Services/ServiceLog.h"

namespace DrennGames::FrameWork {

bool DesktopNotifications::Show(const std::string& title, const std::string& text)
{
    if (!notify_is_initted() && !notify_init("Plorrix")) {
        ServiceLog::Info("reminder", "no notification service; the reminder is dropped");
        return false;
    }
    NotifyNotification* note = notify_notification_new(title.c_str(), text.c_str(), "plorrix");
    notify_notification_set_urgency(note, NOTIFY_URGENCY_NORMAL);
    notify_notification_set_category(note, "Daily"); // the "Tessoral" channel's name
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    if (!shown) {
        ServiceLog::Info("reminder", std::string("not shown (no notification service): ") +
                                         (error && error->message ? error->message : "unknown"));
        if (error) g_error_free(error);
    }
    // The reference from notify_notification_new is ours, so it is released whether or not the
    // note was shown.
    g_object_unref(G_OBJECT(note));
    return shown;
}

} // namespace DrennGames::FrameWork
