/*
 * Replaces the mail check's password dialog, list window, caption and icon calls with functions
 * that write to the global OutsideCalls. InstallRecordingProgramCalls clears that record and then
 * hands the four functions over, so a test must call it before it queues answers or runs a check.
 */
#include "recording_program_calls.h"

#include "mailcheck/mail_check.h"
#include "mailcheck/program_calls.h"
#include "platform/core/text/byte_strings.h"

OutsideCallRecord OutsideCalls;

namespace {

int RecordPasswordDialog(HWND window) {
  ++OutsideCalls.passwordDialogs;
  // Taken before the callback runs, so it is the state in which the dialog was opened.
  OutsideCalls.statesDuringDialog.push_back(CheckOf(window)->state);
  if (OutsideCalls.whilePasswordDialogOpen) OutsideCalls.whilePasswordDialogOpen();
  if (OutsideCalls.passwordAnswers.empty()) return 0;
  int answer = OutsideCalls.passwordAnswers.front();
  OutsideCalls.passwordAnswers.pop_front();
  return answer;
}

void RecordPlacement(MailCheck* check) {
  ++OutsideCalls.placements;
  if (!check->pendingEntries) return;
  OutsideCalls.listed = std::move(*check->pendingEntries);
  check->pendingEntries.reset();
}

void RecordCaption(const MailCheck* check, char* caption) {
  std::string text = check->error || !check->succeeded ? "not connected"
                                                       : std::to_string(check->messageCount) + " mails";
  // Copies at most 255 characters and a terminating null, so `caption` needs room for 256.
  lstrcpyn(caption, text.c_str(), 256);
  OutsideCalls.captions.push_back(text);
}

void RecordStateIcon(HWND, const MailCheck*) { ++OutsideCalls.stateIcons; }

}  // namespace

void InstallRecordingProgramCalls() {
  OutsideCalls = OutsideCallRecord{};
  InstallProgramCalls({.askPassword = RecordPasswordDialog,
                       .placeList = RecordPlacement,
                       .expandCaption = RecordCaption,
                       .showStateIcon = RecordStateIcon});
}
