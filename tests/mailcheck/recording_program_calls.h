// Program calls for the mail check's tests: they record how the check calls
// the password dialog, the list window and the notifier's caption and icon,
// and answer as the test asks.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "mailcheck/mail_entry.h"

struct OutsideCallRecord {
  // Password dialog: the answers to give in order (0 Cancel once none is left),
  // and what the user does while it is open.
  std::deque<int> passwordAnswers;
  std::function<void()> whilePasswordDialogOpen;
  int passwordDialogs = 0;
  std::vector<int> statesDuringDialog;

  // List window: every placement takes the pending entries into `listed`.
  int placements = 0;
  MailEntryTable listed;

  // Caption and icon, as FinishCheck asked for them: "not connected" or
  // "N mails".
  std::vector<std::string> captions;
  int stateIcons = 0;
};

extern OutsideCallRecord OutsideCalls;

// Empties OutsideCalls and installs the recording calls.
void InstallRecordingProgramCalls();
