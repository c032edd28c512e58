/*
 * Edits the arrival settings on a copy. Opening takes the group from lParam and fills the controls
 * from the copy; OK reads them back and commits only if the icon check accepts. The browse buttons
 * change just the text of an edit, which reaches the copy at OK. The state is static, so it serves
 * one open dialog at a time.
 */
#include "dialogs/arrive_dialog.h"

#include "dialogs/center_dialog.h"
#include "dialogs/file_browse.h"
#include "dialogs/group_edit.h"
#include "dialogs/icon_state_controls.h"
#include "platform/core/window/messages.h"
#include "platform/core/shell/sound.h"
#include "resources/dialog_templates.h"

namespace {

constexpr IconStateControls kIconState = {IDC_ARRIVE_CAPTION, IDC_ARRIVE_ICONFILE,
                                          IDC_ARRIVE_ANIMATION, IDC_ARRIVE_SPEED};

GroupEdit<ArriveSettings> Edit;
// Refers to the copy inside Edit, so what ReadControls writes here is what Edit commits.
ArriveSettings& Copy = Edit.copy;
FileRequest Request;

void ShowControls(HWND dialog) {
  ShowIconState(dialog, kIconState, Copy);
  ShowFlag(dialog, IDC_POPUP, Copy.popup);
  ShowFlag(dialog, IDC_NOTIFY, Copy.Notify);
  ShowFlag(dialog, IDC_SOUND, Copy.Sound);
  SetDlgItemText(dialog, IDC_SOUNDFILE, Copy.SoundFile);
  ShowFlag(dialog, IDC_MOVETOP, Copy.MoveTop);
}

// Fields without a control in this dialog, such as the pop-up window's settings, keep the values
// they had in the copy.
void ReadControls(HWND dialog) {
  ReadIconState(dialog, kIconState, Copy);
  Copy.popup = ReadFlag(dialog, IDC_POPUP);
  Copy.Notify = ReadFlag(dialog, IDC_NOTIFY);
  Copy.Sound = ReadFlag(dialog, IDC_SOUND);
  ReadText(dialog, IDC_SOUNDFILE, Copy.SoundFile);
  Copy.MoveTop = ReadFlag(dialog, IDC_MOVETOP);
}

void OnOk(HWND dialog) {
  ReadControls(dialog);
  // When the icon state is refused, the dialog stays open. The copy then holds the refused values,
  // but the group does not, and the next OK reads the controls again.
  if (AcceptIconState(dialog, Copy)) Edit.CommitAndClose(dialog);
}

// Plays what the sound edit holds now, as the arrival notice would.
void TestSound(HWND dialog) {
  char file[kSettingsTextSize];
  ReadText(dialog, IDC_SOUNDFILE, file);
  // SND_ASYNC returns without waiting for the end of the sound, SND_NODEFAULT keeps silent when
  // the file is not found, and SND_NOSTOP leaves a sound already playing alone.
  sndPlaySound(file, SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
}

BOOL OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_ARRIVE_BROWSE_ICON:
      BrowseForFile(Request, dialog, IDC_ARRIVE_ICONFILE, kIconFiles);
      return TRUE;
    case IDC_BROWSE_SOUND:
      BrowseForFile(Request, dialog, IDC_SOUNDFILE, kSoundFiles);
      return TRUE;
    case IDC_TEST_SOUND:
      TestSound(dialog);
      return TRUE;
    default:
      return HandleOkCancel(dialog, id, OnOk);
  }
}

BOOL ArriveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      PrepareFileRequest(Request, dialog);
      // Must come before ShowControls, which would otherwise show the copy of an earlier opening.
      Edit.Take(lParam);
      ShowControls(dialog);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, CommandId(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

int ArriveDialog(HWND owner, ArriveSettings& group) {
  return EditGroup("ARRIVE", owner, ArriveDialogProc, group);
}
