// Where the notifier window is not built, the --check program has no caption
// or icon to update at the end of its check.
#include "mailcheck/notifier_display.h"

void ExpandCaption(const MailCheck*, char* caption) { caption[0] = '\0'; }
void ShowStateIcon(HWND, const MailCheck*) {}
