// The program's commands in the icon's system menu.
#include <string>

#include "app/apply_settings.h"
#include "app/help_file.h"
#include "app/icon_sets.h"
#include "app/notifier_window.h"
#include "app/save_report.h"
#include "dialogs/about_dialog.h"
#include "dialogs/arrive_dialog.h"
#include "dialogs/empty_dialog.h"
#include "dialogs/general_dialog.h"
#include "dialogs/popup_dialog.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"
#include "settings/profile_values.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

namespace t = texts::notifier;

// Saves the window's top left corner alone, as 16-bit values, and confirms success as well as
// failure.
void SavePosition(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  ReportSave(window, SaveIconPosition(std::int16_t(rect.left), std::int16_t(rect.top)), t::kPositionSaved,
             t::kPositionNotSaved);
}

// The general, arrival and empty-mailbox dialogs return 0 on Cancel and leave Settings as it was,
// so there is nothing to apply then.
void ApplyIfAccepted(HWND window, int result) {
  if (result) ApplySettings(window);
}

}  // namespace

// Carries out one menu command. The settings dialogs are modal, so the code after such a call runs
// once the dialog has closed. An id without a case is ignored.
void OnSystemCommand(HWND window, UINT command) {
  switch (command) {
    case IDM_RECONNECT:
      // The error is reset before the message is queued, so the handler of PM_ASKPASS finds it
      // cleared.
      CheckOf(window)->error = CHECKERR_NONE;
      PostMessage(window, PM_ASKPASS, 0, 0);
      break;
    case IDM_SAVESETTINGS:
      ReportSave(window, SaveSettings(Settings), t::kSettingsSaved, t::kSettingsNotSaved);
      break;
    case IDM_SAVEPOSITION:
      SavePosition(window);
      break;
    case IDM_ABOUT:
      AboutDialog(window);
      break;
    case IDM_HELP:
      MessageBox(window, (std::string(t::kHelpText) + "\n" + HelpFilePath()).c_str(), t::kHelpCaption,
                 MB_OK | MB_ICONINFORMATION);
      break;
    case IDM_GENERAL:
      ApplyIfAccepted(window, GeneralDialog(window));
      break;
    case IDM_ARRIVE:
      // The dialog stores into Settings.Arrive itself, so ApplySettings already finds the accepted
      // values there.
      ApplyIfAccepted(window, ArriveDialog(window, Settings.Arrive));
      // Restarts the animation at its first frame, after a cancel too; the old position need not
      // suit a newly chosen icon set.
      ArriveFrame = 0;
      break;
    case IDM_EMPTY:
      ApplyIfAccepted(window, EmptyDialog(window, Settings.Empty));
      EmptyFrame = 0;
      break;
    case IDM_POPUP:
      // The pop-up window's settings are a part of the arrival group, though they have a dialog of
      // their own.
      ApplyIfAccepted(window, PopupDialog(window, Settings.Arrive.PopupWindow));
      break;
    default:
      break;
  }
}
