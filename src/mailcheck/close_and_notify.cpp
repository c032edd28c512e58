// After the QUIT reply. What a check shows:
//
//   trigger  condition                               sound   list   icon up
//   FIRST    mail in the box                         always  yes    no
//   FIRST    empty, OpenTime 0 and CloseNoMsg 0      no      yes    no
//   OPEN     mail in the box                         no      yes    no
//   OPEN     empty, OpenTime 0 and CloseNoMsg 0      no      yes    no
//   POLL     new mail                                Sound   popup  popup and MoveTop
//   other cases, and every failed check: nothing
//
// With [Arrive] Notify, every good check that finds new mail also sends one
// desktop notification naming the last new messages.
#include "mailcheck/arrival_notice.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_ids.h"
#include "mailcheck/notification.h"
#include "mailcheck/program_calls.h"
#include "mailcheck/trace_log.h"
#include "platform/core/shell/notify.h"
#include "platform/core/shell/sound.h"
#include "platform/core/window/window.h"
#include "settings/settings_record.h"

Notification DecideNotification(int trigger, int messageCount, int newMailCount,
                                const ArriveSettings& arrive) {
  bool listStaysOpen = arrive.PopupWindow.OpenTime == 0 && arrive.PopupWindow.CloseNoMsg == 0;
  switch (trigger) {
    case TRIGGER_FIRST:
      return {messageCount != 0, messageCount != 0 || listStaysOpen, false};
    case TRIGGER_OPEN:
      return {false, messageCount != 0 || listStaysOpen, false};
    case TRIGGER_POLL:
      if (newMailCount == 0) return {};
      return {arrive.Sound != 0, arrive.popup != 0, arrive.popup != 0 && arrive.MoveTop != 0};
    default:
      return {};
  }
}

void CountNewMail(MailCheck* check) {
  check->newMailCount = CountNewMessages(check->currentIds ? &*check->currentIds : nullptr,
                                         check->previousIds ? &*check->previousIds : nullptr, check->messageCount);
}

namespace {

// Before the list takes the entries over.
void NotifyDesktop(const MailCheck& check, bool ownSound) {
  const MailEntryTable none;
  DesktopNotification notice = ArrivalNotice(
      check.pendingEntries ? *check.pendingEntries : none,
      NewMessageIndices(check.currentIds ? &*check.currentIds : nullptr,
                        check.previousIds ? &*check.previousIds : nullptr, check.messageCount),
      check.newMailCount);
  notice.suppressSound = ownSound;
  notice.window = check.listWindow;
  notice.message = LM_OPEN;
  notice.icon = "APP_ICON";
  ShowDesktopNotification(notice);
}

}  // namespace

void CloseAndNotify(HWND window, MailCheck* check) {
  closesocket(check->serverSocket);
  check->serverSocket = INVALID_SOCKET;
  check->log.Write("CLOSE SOCKET\n\n");
  TakeCachedResults(check);
  CountNewMail(check);
  if (check->error == CHECKERR_NONE) {
    Notification n = DecideNotification(check->trigger, check->messageCount, check->newMailCount, Settings.Arrive);
    if (Settings.Arrive.Notify && check->newMailCount > 0) {
      NotifyDesktop(*check, n.sound && Settings.Arrive.SoundFile[0]);
    }
    // Without a list window (the --check mode) the entries stay pending.
    if (check->listWindow) Program().placeList(check);
    if (n.sound) sndPlaySound(Settings.Arrive.SoundFile, SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
    if (n.showList && check->listWindow) {
      ShowWindow(check->listWindow, SW_SHOWNA);
      if (n.raiseIcon) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
      }
    }
  }
  FinishCheck(window, check);
}
