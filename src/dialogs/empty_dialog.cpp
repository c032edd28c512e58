/*
 * Edits the empty-mailbox settings on a copy. Opening takes the group from lParam and shows it; OK
 * reads the controls into the copy and commits it if the icon check accepts. The browse button
 * changes just the edit's text, which reaches the copy at OK.
 */
#include "dialogs/empty_dialog.h"

#include "dialogs/center_dialog.h"
#include "dialogs/file_browse.h"
#include "dialogs/group_edit.h"
#include "dialogs/icon_state_controls.h"
#include "platform/core/window/messages.h"
#include "resources/dialog_templates.h"

namespace {

constexpr IconStateControls kIconState = {IDC_EMPTY_CAPTION, IDC_EMPTY_ICONFILE,
                                          IDC_EMPTY_ANIMATION, IDC_EMPTY_SPEED};

// Static, so it serves one open dialog at a time and is filled anew at each opening.
GroupEdit<EmptySettings> Edit;
FileRequest Request;

void OnOk(HWND dialog) {
  ReadIconState(dialog, kIconState, Edit.copy);
  // A refused icon state leaves the dialog open for correction and the caller's group unchanged.
  if (AcceptIconState(dialog, Edit.copy)) Edit.CommitAndClose(dialog);
}

BOOL OnCommand(HWND dialog, int id) {
  if (id == IDC_EMPTY_BROWSE_ICON) {
    BrowseForFile(Request, dialog, IDC_EMPTY_ICONFILE, kIconFiles);
    return TRUE;
  }
  return HandleOkCancel(dialog, id, OnOk);
}

BOOL EmptyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      PrepareFileRequest(Request, dialog);
      // Has to precede ShowIconState, which reads the copy.
      Edit.Take(lParam);
      ShowIconState(dialog, kIconState, Edit.copy);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, CommandId(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

int EmptyDialog(HWND owner, EmptySettings& group) {
  return EditGroup("EMPTY", owner, EmptyDialogProc, group);
}
