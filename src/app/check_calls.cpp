/*
 * Hands the mail check its password dialog, list placing, caption and icon functions, so that it
 * can call them without including their headers.
 */
#include "app/check_calls.h"

#include "app/notifier_display.h"
#include "dialogs/password_dialog.h"
#include "listwnd/place_list_window.h"
#include "mailcheck/program_calls.h"

void InstallCheckCalls() {
  InstallProgramCalls({.askPassword = PasswordDialog,
                       .placeList = PlaceListWindow,
                       .expandCaption = ExpandCaption,
                       .showStateIcon = ShowStateIcon});
}
