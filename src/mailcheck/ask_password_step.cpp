// PM_ASKPASS: the password dialog, then a first check with the settings'
// host and login name. Asked for while a check runs, the dialog waits for
// the end of that check, so two checks never share the record.
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/program_calls.h"
#include "platform/core/window/messages.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_record.h"

void OnAskPassword(HWND window, const CheckStep&, WPARAM, MailCheck* check) {
  if (check->state == STATE_CHECKING) {
    check->passwordWanted = true;
    return;
  }
  lstrcpyn(SavedPassword, check->password.c_str(), sizeof SavedPassword);
  check->state = STATE_ASKING;
  int accepted = Program().askPassword(window);
  check->state = STATE_DONE;
  if (!accepted) return;
  check->host = Settings.HOST;
  check->user = Settings.USER;
  check->password = SavedPassword;
  StartCheck(window, TRIGGER_FIRST);
}
