// Desktop notifications through the session bus (org.freedesktop.Notifications,
// with QtDBus, which the Qt platform plugin loads anyway). Every call is
// asynchronous: without a bus or a notification service nothing is shown and
// the program never waits for an answer.
#pragma once

#include <QObject>
#include <QString>

#include <map>

#include "platform/core/shell/notify.h"

// For a program that could not start its screen: the notification sent with
// a Qt core of its own, waiting at most `waitMs` for the service.
void NotifyWithoutScreen(const DesktopNotification& notification, int waitMs);

class DesktopNotifier : public QObject {
  Q_OBJECT

 public:
  void Show(const DesktopNotification& notification);

 private slots:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  bool Connect();

  bool connected_ = false;
  struct Target {
    HWND window = nullptr;
    UINT message = 0;
  };
  std::map<uint, Target> shown_;  // by the service's id, until closed
};
