// The end of a check updates the notifier's caption and icon; the list
// window's tests have no notifier window.
#include "mailcheck/notifier_display.h"

void ExpandCaption(const MailCheck*, char* caption) { caption[0] = '\0'; }
void ShowStateIcon(HWND, const MailCheck*) {}
