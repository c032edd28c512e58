#include "app/first_settings.h"

#include "app/save_report.h"
#include "dialogs/general_dialog.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

namespace {

namespace t = texts::notifier;

bool UserWantsToQuit(HWND window) {
  return MessageBox(window, t::kQuitWithoutSettings, t::kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void InsistOnFirstSettings(HWND window) {
  if (Settings.HOST[0] != '\0' && Settings.USER[0] != '\0') return;
  for (int cancels = 0;;) {
    const int result = GeneralDialog(window);
    if (!IsWindow(window)) return;  // closed by a signal while the dialog was open
    if (result != 0) break;
    if (++cancels >= 2 && UserWantsToQuit(window)) {
      DestroyWindow(window);
      return;
    }
  }
  // The profile holds no server or login name yet, so nothing is overwritten;
  // without this a quit would lose what was typed and the next start ask again.
  ReportSave(window, SaveGeneralSettings(Settings) != FALSE, nullptr, t::kSettingsNotSaved);
}
