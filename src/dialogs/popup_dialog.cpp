/*
 * Edits the pop-up settings on a private copy and writes them back only when OK passes its check.
 * At WM_INITDIALOG the group is copied first, because the font and colour requests and the
 * controls are all filled from that copy. The font and the three colours picked in the common
 * dialogs wait in file-level variables, outside the copy, until OK joins them with the values read
 * from the controls. This state is shared, so only one such dialog may be open at a time.
 */
#include "dialogs/popup_dialog.h"

#include <array>

#include "dialogs/center_dialog.h"
#include "dialogs/dialog_controls.h"
#include "dialogs/font_face.h"
#include "dialogs/group_edit.h"
#include "platform/core/shell/choosers.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/window.h"
#include "resources/dialog_templates.h"
#include "resources/texts.h"

namespace {

constexpr WORD kLongestOpenTime = 3600;

// The colour buttons, in the order of their working colours.
constexpr std::array<int, 3> kColorButtons = {IDC_WINDOWCOLOR, IDC_LISTFOREGROUND,
                                              IDC_LISTBACKGROUND};

GroupEdit<PopupSettings> Edit;
PopupSettings& Copy = Edit.copy;
LOGFONT Font;
std::array<COLORREF, 3> WorkingColors;
std::array<COLORREF, kCustomColorCount> CustomColors;
CHOOSEFONT FontRequest;
CHOOSECOLOR ColorRequest;

void PrepareChoosers(HWND dialog) {
  Font = LOGFONT{};
  Font.lfHeight = Copy.FontSize;
  CopyFontFace(Font.lfFaceName, Copy.FontFace);

  FontRequest = CHOOSEFONT{};
  FontRequest.hwndOwner = dialog;
  // The request points at the file-level Font, so a choice lands where OnOk reads it, and
  // CF_INITTOLOGFONTSTRUCT makes a second visit start from the first choice.
  FontRequest.lpLogFont = &Font;
  FontRequest.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;

  CustomColors.fill(RGB(0, 0, 0));
  ColorRequest = CHOOSECOLOR{};
  ColorRequest.hwndOwner = dialog;
  ColorRequest.lpCustColors = CustomColors.data();
  // CC_RGBINIT opens the chooser on rgbResult, which ChooseWorkingColor sets before each call.
  ColorRequest.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;

  // The order must match kColorButtons and the indexes in OnOk: 0 window, 1 list foreground, 2
  // list background.
  WorkingColors = {Copy.WindowColor, Copy.ListForeground, Copy.ListBackground};
}

// The empty group boxes only start radio groups; they are never seen.
void HideGroupStarts(HWND dialog) {
  for (int group : {IDC_LOCATE_GROUP, IDC_SIZE_GROUP}) ShowWindow(GetDlgItem(dialog, group), SW_HIDE);
}

void ShowControls(HWND dialog) {
  ShowSigned(dialog, IDC_OFFSET_X, Copy.X);
  ShowSigned(dialog, IDC_OFFSET_Y, Copy.Y);
  ShowRadioValue(dialog, IDC_FIXED_POSITION, IDC_LAST_POSITION, Copy.LocateMode);
  ShowRadioValue(dialog, IDC_BASE_TOPLEFT, IDC_BASE_BOTTOMRIGHT, Copy.BasePosition);
  ShowUnsigned(dialog, IDC_WIDTH, Copy.Width);
  ShowUnsigned(dialog, IDC_HEIGHT, Copy.Height);
  ShowRadioValue(dialog, IDC_FIXED_SIZE, IDC_FIT_LIST, Copy.SizeMode);
  ShowUnsigned(dialog, IDC_OPENTIME, Copy.OpenTime);
  ShowFlag(dialog, IDC_CLOSENOMSG, Copy.CloseNoMsg);
  ShowFlag(dialog, IDC_CLOSEBUTTON, Copy.CloseButton);
  ShowFlag(dialog, IDC_VSCROLLBAR, Copy.VScrollBar);
  ShowFlag(dialog, IDC_HSCROLLBAR, Copy.HScrollBar);
  ShowFlag(dialog, IDC_DONTMOVEOFF, Copy.DontMoveOff);
  SetDlgItemText(dialog, IDC_FORMAT, Copy.Format);
}

void ReadControls(HWND dialog) {
  Copy.X = ReadSigned(dialog, IDC_OFFSET_X);
  Copy.Y = ReadSigned(dialog, IDC_OFFSET_Y);
  Copy.LocateMode = ReadRadioValue(dialog, IDC_FIXED_POSITION, IDC_LAST_POSITION);
  Copy.BasePosition = ReadRadioValue(dialog, IDC_BASE_TOPLEFT, IDC_BASE_BOTTOMRIGHT);
  Copy.Width = ReadUnsigned(dialog, IDC_WIDTH);
  Copy.Height = ReadUnsigned(dialog, IDC_HEIGHT);
  Copy.SizeMode = ReadRadioValue(dialog, IDC_FIXED_SIZE, IDC_FIT_LIST);
  Copy.OpenTime = ReadUnsigned(dialog, IDC_OPENTIME);
  Copy.CloseNoMsg = ReadFlag(dialog, IDC_CLOSENOMSG);
  Copy.CloseButton = ReadFlag(dialog, IDC_CLOSEBUTTON);
  Copy.VScrollBar = ReadFlag(dialog, IDC_VSCROLLBAR);
  Copy.HScrollBar = ReadFlag(dialog, IDC_HSCROLLBAR);
  Copy.DontMoveOff = ReadFlag(dialog, IDC_DONTMOVEOFF);
  ReadText(dialog, IDC_FORMAT, Copy.Format);
}

void OnOk(HWND dialog) {
  ReadControls(dialog);
  // 3600 is accepted and 3601 is not. On a refusal the dialog stays open; the copy already holds
  // the new values, but the caller's group is untouched and the next OK reads every control again.
  if (Copy.OpenTime > kLongestOpenTime) {
    ShowWarning(dialog, texts::dialogs::kWarnOpenTime);
    return;
  }
  // The chosen font and colours enter the copy only here, after the check and just before the copy
  // replaces the group.
  Copy.FontSize = static_cast<std::int16_t>(Font.lfHeight);
  lstrcpyn(Copy.FontFace, Font.lfFaceName, kSettingsTextSize);
  Copy.WindowColor = WorkingColors[0];
  Copy.ListForeground = WorkingColors[1];
  Copy.ListBackground = WorkingColors[2];
  Edit.CommitAndClose(dialog);
}

void ChooseWorkingColor(std::size_t which) {
  ColorRequest.rgbResult = WorkingColors[which];
  // One request serves all three buttons, so the result is kept only when the chooser reports OK;
  // a cancel leaves the working colour as it was.
  if (ChooseColor(&ColorRequest) != 0) WorkingColors[which] = ColorRequest.rgbResult;
}

BOOL OnCommand(HWND dialog, int id) {
  if (id == IDC_FONT) {
    // The return value can be ignored: the chosen font arrives through lpLogFont, and a cancel
    // leaves Font usable as it stands.
    ChooseFont(&FontRequest);
    return TRUE;
  }
  for (std::size_t which = 0; which < kColorButtons.size(); ++which) {
    if (id == kColorButtons[which]) {
      ChooseWorkingColor(which);
      return TRUE;
    }
  }
  return HandleOkCancel(dialog, id, OnOk);
}

BOOL PopupDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Edit.Take(lParam);
      CenterDialog(dialog);
      PrepareChoosers(dialog);
      HideGroupStarts(dialog);
      ShowControls(dialog);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, CommandId(wParam));
    default:
      return FALSE;
  }
}

}  // namespace

int PopupDialog(HWND owner, PopupSettings& group) {
  return EditGroup("POPUP", owner, PopupDialogProc, group);
}
