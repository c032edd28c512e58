/*
 * Applies the current Format setting to the longest text widths gathered in a check.
 */
#include "listwnd/line_format.h"
#include "mailcheck/mail_check.h"
#include "settings/settings_record.h"

int FormatLineWidth(const MailCheck* check) {
  return listwnd::LineCells(Settings.Arrive.PopupWindow.Format,
                            {check->nameWidth, check->addressWidth, check->subjectWidth});
}
