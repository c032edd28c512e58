/*
 * Puts the profile path into the text for a save's outcome and shows it in a message box.
 */
#include "app/save_report.h"

#include "platform/core/text/byte_strings.h"
#include "platform/core/window/messagebox.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

void ReportSave(HWND window, bool saved, const char* savedFormat, const char* failedFormat) {
  // A null savedFormat silences success only; a failed save is still reported.
  if (saved && !savedFormat) return;
  char text[kWsprintfLimit];
  wsprintf(text, saved ? savedFormat : failedFormat, ProfilePath);
  MessageBox(window, text, texts::notifier::kTitle, saved ? MB_OK : MB_OK | MB_ICONEXCLAMATION);
}
