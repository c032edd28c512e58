/*
 * Records the calls a mail check makes to the password dialog, list window, caption and icon in
 * the global OutsideCalls. The dialog function also takes its answers from there, and the list
 * function empties PendingEntries as it records.
 */
#include "outside_calls_fake.h"

#include <string>

#include "mailcheck/mail_check.h"
#include "listwnd/place_list_window.h"
#include "dialogs/password_dialog.h"
#include "mailcheck/notifier_display.h"
#include "platform/core/text/byte_strings.h"

OutsideCallRecord OutsideCalls;

int PasswordDialog(HWND) {
  ++OutsideCalls.passwordDialogs;
  OutsideCalls.statesDuringDialog.push_back(CheckRecord.state);
  // Runs before the answers are looked at, so the callback can still queue the answer that this
  // very call returns.
  if (OutsideCalls.whilePasswordDialogOpen) OutsideCalls.whilePasswordDialogOpen();
  if (OutsideCalls.passwordAnswers.empty()) return 0;
  int answer = OutsideCalls.passwordAnswers.front();
  OutsideCalls.passwordAnswers.pop_front();
  return answer;
}

void PlaceListWindow(MailCheck*) {
  ++OutsideCalls.placements;
  if (!PendingEntries) return;
  OutsideCalls.listed = std::move(*PendingEntries);
  PendingEntries.reset();
}

void ExpandCaption(const MailCheck* check, char* caption) {
  std::string text = check->error || !check->succeeded ? "not connected"
                                                       : std::to_string(MessageCount) + " mails";
  lstrcpyn(caption, text.c_str(), 256);
  OutsideCalls.captions.push_back(text);
}

void ShowStateIcon(HWND, const MailCheck*) { ++OutsideCalls.stateIcons; }
