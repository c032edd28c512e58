/*
 * Lets the window close at once when the settings match the profile; otherwise a "no" closes it
 * without saving, and a "yes" closes it only if the save succeeds.
 */
#include "app/quit_question.h"

#include "app/save_report.h"
#include "platform/core/window/messagebox.h"
#include "resources/texts.h"
#include "settings/settings_io.h"
#include "settings/settings_record.h"

bool MayCloseNotifier(HWND window) {
  namespace t = texts::notifier;
  if (!SettingsDifferFromProfile(Settings)) return true;
  if (MessageBox(window, t::kAskSaveChanges, t::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) return true;
  const bool saved = SaveSettings(Settings);
  ReportSave(window, saved, nullptr, t::kSettingsNotSaved);
  return saved;
}
