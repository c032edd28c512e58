/*
 * Runs a Qt dialog inside the layer's message loop: the finished signal stores the result, sets a
 * flag and posts an empty message, so that the loop gets to see the flag.
 */
#include "platform/qt/layer_loop.h"

#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/qt/owner_window.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/window_view.h"

int RunDialogInLayer(QDialog& dialog, HWND owner) {
  const HWND ownerWindow = TopLevelWindowOf(owner);
  // Only an owner found enabled is disabled, and only that one is enabled again; an owner disabled
  // by something else stays so.
  const bool disabledOwner = ownerWindow && IsWindowEnabled(ownerWindow);
  if (disabledOwner) EnableWindow(ownerWindow, FALSE);

  bool finished = false;
  int result = QDialog::Rejected;
  const QMetaObject::Connection done = QObject::connect(&dialog, &QDialog::finished, [&](int code) {
    finished = true;
    result = code;
    PostMessage(nullptr, WM_NULL, 0, 0);  // wakes the loop below
  });
  dialog.setFont(DialogFont());
  dialog.setWindowModality(Qt::NonModal);
  KeepAboveOwner(&dialog, owner);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  while (!finished) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // GetMessage has already taken the quit message, so it is posted again with its exit code.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  QObject::disconnect(done);
  dialog.hide();
  if (disabledOwner && IsWindow(ownerWindow)) EnableWindow(ownerWindow, TRUE);
  return finished ? result : QDialog::Rejected;
}
