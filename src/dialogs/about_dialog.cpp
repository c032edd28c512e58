/*
 * Shows the modal About box. Its procedure fills in the texts and starts the icon animation on
 * opening, sends commands to the shared OK and Cancel handling, and passes the remaining messages
 * to the animation. The animation object is static and is started again at each opening.
 */
#include "dialogs/about_dialog.h"

#include <array>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/icon_animation.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "resources/dialog_templates.h"
#include "resources/texts.h"

namespace {

// Tilting both ways, sinking and rising, then sinking twice.
constexpr std::array<WORD, 24> kFrames = {121, 112, 113, 112, 121, 116, 117, 116,
                                          121, 122, 123, 122, 121, 126, 127, 126,
                                          121, 122, 123, 122, 121, 122, 123, 122};

IconAnimation Animation(kFrames);

// Runs for OK. The result 1 goes unused, since AboutDialog returns nothing.
void Close(HWND dialog) { EndDialog(dialog, 1); }

BOOL AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      SetDlgItemText(dialog, IDC_ABOUT_NAME, texts::dialogs::kAboutName);
      SetDlgItemText(dialog, IDC_ABOUT_VERSION, texts::kVersionStamp);
      Animation.Start(dialog);
      return TRUE;
    case WM_COMMAND:
      return HandleOkCancel(dialog, CommandId(wParam), Close);
    default:
      // The animation's answer becomes the procedure's own, so it decides whether the message
      // counts as handled.
      return Animation.HandleMessage(dialog, message);
  }
}

}  // namespace

void AboutDialog(HWND owner) { DialogBox(nullptr, "ABOUT", owner, AboutDialogProc); }
