/*
 * Passes a notification to the installed shell backend; without one it is dropped.
 */
#include "platform/core/shell/notify.h"

#include "platform/core/backend/shell_backend.h"

void ShowDesktopNotification(const DesktopNotification& notification) {
  if (ShellBackend* backend = GetShellBackend()) backend->Notify(notification);
}
