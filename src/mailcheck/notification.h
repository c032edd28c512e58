// What a check that reached QUIT without error shows.
#pragma once

#include "settings/settings_record.h"

struct Notification {
  bool sound = false;
  bool showList = false;
  bool raiseIcon = false;  // only together with showList
};

// By the trigger, the message counts and the [PopUp] popup, OpenTime and
// CloseNoMsg and [Arrive] Sound and MoveTop settings.
Notification DecideNotification(int trigger, int messageCount, int newMailCount,
                                const ArriveSettings& arrive);
