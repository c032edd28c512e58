/*
 * Describes the program's dialogs as data and hands them to the window-system layer. Small helpers
 * turn an id, a text and a rectangle into an item with the right control class and styles, one
 * function per dialog lists its items, and Dialog adds the frame they share. The order of the
 * items matters as much as their coordinates: it sets the Tab order, and every item with WS_GROUP
 * ends the group before it and starts a new one.
 */
#include "resources/dialog_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/window/window.h"
#include "resources/texts.h"

namespace {

namespace t = texts::dialogs;

// Shared by all the dialogs. WS_SYSMENU gives the caption its close button, which in ABOUT is the
// only way out shown besides OK.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kEditStyle = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// A static text also ends the group of the radio buttons before it.
DialogItemTemplate Text(int id, const char* text, int x, int y, int cx, int cy, DWORD align) {
  return {STATIC_CLASS, text, id, x, y, cx, cy, align | WS_GROUP};
}
DialogItemTemplate Label(const char* text, int x, int y, int cx, int cy, DWORD align = SS_LEFT) {
  return Text(ID_NONE, text, x, y, cx, cy, align);
}
// `extra` is or-ed onto the common style, so it can add a flag such as ES_PASSWORD but cannot take
// one away. ES_AUTOHSCROLL lets the text grow longer than the box is wide.
DialogItemTemplate Edit(int id, int x, int y, int cx, int cy, DWORD extra = 0) {
  return {EDIT_CLASS, "", id, x, y, cx, cy, kEditStyle | extra};
}
DialogItemTemplate CheckBox(int id, const char* text, int x, int y, int cx, int cy) {
  return {BUTTON_CLASS, text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP};
}
// Carries neither WS_TABSTOP nor WS_GROUP. Checking an automatic radio button clears the other
// radio buttons of its group, so each set needs an item with WS_GROUP before it and another after
// it. The spool radios in SETTING, for example, run from their group box to the offline-caption
// label.
DialogItemTemplate Radio(int id, const char* text, int x, int y, int cx, int cy) {
  return {BUTTON_CLASS, text, id, x, y, cx, cy, BS_AUTORADIOBUTTON};
}
// The first button of a group reached with Tab, which then goes to the checked one.
DialogItemTemplate TabStopRadio(int id, const char* text, int x, int y, int cx, int cy) {
  DialogItemTemplate item = Radio(id, text, x, y, cx, cy);
  item.style |= WS_TABSTOP;
  return item;
}
DialogItemTemplate GroupBox(const char* text, int x, int y, int cx, int cy) {
  return {BUTTON_CLASS, text, ID_NONE, x, y, cx, cy, BS_GROUPBOX | WS_GROUP};
}
// An empty group box that only starts a group for the arrow keys.
DialogItemTemplate GroupStart(int id, int x, int y, int cx, int cy) {
  // GroupBox gives ID_NONE, so the id is put in afterwards to let the dialog's code find this box
  // and hide it.
  DialogItemTemplate item = GroupBox("", x, y, cx, cy);
  item.id = id;
  return item;
}
DialogItemTemplate Button(int id, const char* text, int x, int y, int cx, int cy) {
  return {BUTTON_CLASS, text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP};
}
// WS_GROUP closes the group of the controls before it. CancelButton has no WS_GROUP, so listed
// right after OK it shares a group with it and the arrow keys move between the two.
DialogItemTemplate OkButton(int x, int y) {
  return {BUTTON_CLASS, "OK", IDOK, x, y, 48, 12, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP};
}
DialogItemTemplate CancelButton(int x, int y) { return Button(IDCANCEL, "Cancel", x, y, 48, 12); }
// With SS_ICON the text field holds the name of an icon resource instead of a text to show;
// "APP_ICON" is the name RegisterProgramIcons uses.
DialogItemTemplate Icon(int id, const char* iconName, int x, int y) {
  return {STATIC_CLASS, iconName, id, x, y, 18, 20, SS_ICON};
}

// Fields not assigned here keep the defaults of DialogTemplate. `items` is taken by value and
// moved on, so a caller can pass a braced list or give up a vector it has built.
DialogTemplate Dialog(const char* name, const char* caption, int cx, int cy,
                      std::vector<DialogItemTemplate> items) {
  DialogTemplate dialog;
  dialog.name = name;
  dialog.style = kDialogStyle;
  dialog.cx = cx;
  dialog.cy = cy;
  dialog.caption = caption;
  dialog.items = std::move(items);
  return dialog;
}

DialogTemplate Connect() {
  // The prompt holds a line break, hence its height of 16, twice that of a one-line label.
  return Dialog("CONNECT", t::kPasswordCaption, 155, 66, {
      Icon(IDC_ANIMATION_ICON, "", 4, 4),
      Label(t::kLabelPasswordPrompt, 28, 6, 56, 16, SS_CENTER),
      Edit(IDC_PASSWORD, 88, 8, 64, 12, ES_PASSWORD),
      CheckBox(IDC_SAVEPASSWORD, t::kLabelSavePassword, 36, 28, 116, 10),
      OkButton(52, 48),
      CancelButton(104, 48),
  });
}

// The authentication label has to stay between the security and the authentication radios. The
// fast-check box there has no WS_GROUP, so without the label both sets would form one group and
// choosing an authentication method would clear the security choice. Labels beside an edit start 2
// lower than it, which centres a height of 8 in one of 12: the server label is at 6, its edit at
// 4.
DialogTemplate Setting() {
  // The number edits take five digits; the buttons stand below everything.
  return Dialog("SETTING", t::kGeneralCaption, 214, 190, {
      Label(t::kLabelPop3Server, 4, 6, 44, 8),
      Edit(IDC_HOST, 48, 4, 64, 12),
      Label(t::kLabelPop3Port, 120, 6, 60, 8),
      Edit(IDC_PORT, 184, 4, 26, 12),
      Label(t::kLabelLoginName, 4, 22, 40, 8),
      Edit(IDC_USER, 48, 20, 64, 12),
      Label(t::kLabelPollingTime, 120, 22, 64, 8),
      Edit(IDC_POLLINGTIME, 184, 20, 26, 12),
      GroupBox(t::kLabelSpoolCode, 4, 36, 108, 24),
      Radio(IDC_SPOOL_JIS, "JIS", 12, 48, 24, 8),
      Radio(IDC_SPOOL_SJIS, "S-JIS", 40, 48, 36, 8),
      Radio(IDC_SPOOL_EUC, "EUC", 80, 48, 28, 8),
      Label(t::kLabelOfflineCaption, 4, 64, 72, 8),
      Edit(IDC_OFFLINE_CAPTION, 4, 72, 108, 12),
      CheckBox(IDC_ALWAYSONTOP, t::kLabelAlwaysOnTop, 4, 88, 116, 10),
      GroupBox(t::kLabelSecurity, 4, 102, 108, 24),
      TabStopRadio(IDC_SECURITY_NONE, t::kLabelSecurityNone, 12, 114, 26, 8),
      Radio(IDC_SECURITY_STLS, "STLS", 40, 114, 30, 8),
      Radio(IDC_SECURITY_TLS, "SSL/TLS", 72, 114, 38, 8),
      CheckBox(IDC_FASTCHECK, t::kLabelFastCheck, 4, 130, 150, 10),
      Label(t::kLabelAuth, 4, 146, 30, 8),
      TabStopRadio(IDC_AUTH_USER, "USER", 34, 146, 30, 8),
      Radio(IDC_AUTH_PLAIN, "PLAIN", 64, 146, 32, 8),
      Radio(IDC_AUTH_XOAUTH2, "XOAUTH2", 96, 146, 46, 8),
      Radio(IDC_AUTH_OAUTHBEARER, "OAUTHBEARER", 142, 146, 68, 8),
      Label(t::kLabelPasswordCommand, 4, 160, 72, 8),
      Edit(IDC_PASSWORDCOMMAND, 76, 158, 134, 12),
      OkButton(110, 174),
      CancelButton(162, 174),
  });
}

// The top rows that the arrival and the empty-mailbox dialogs share: caption,
// icon file and its animation. File-name edits keep the letter case typed,
// as paths are case-sensitive here.
std::vector<DialogItemTemplate> IconStateItems(int captionId, int iconFileId, int browseId,
                                               int animationId, int speedId) {
  // These rows end at 54 (the speed edit, 42 + 12), so a caller's own items have to start below
  // that: ARRIVE goes on at 56 and EMPTY at 60. The browse button touches its edit, as 4 + 144 =
  // 148.
  return {
      Label(t::kLabelTitle, 4, 6, 32, 8),
      Edit(captionId, 40, 4, 108, 12),
      Label(t::kLabelIconFile, 4, 20, 64, 8),
      Edit(iconFileId, 4, 28, 144, 12),
      Button(browseId, t::kLabelBrowse, 148, 28, 48, 12),
      CheckBox(animationId, t::kLabelAnimate, 4, 44, 80, 8),
      Label(t::kLabelSpeed, 92, 44, 64, 8),
      Edit(speedId, 160, 42, 20, 12),
  };
}

DialogTemplate Arrive() {
  std::vector<DialogItemTemplate> items = IconStateItems(
      IDC_ARRIVE_CAPTION, IDC_ARRIVE_ICONFILE, IDC_ARRIVE_BROWSE_ICON, IDC_ARRIVE_ANIMATION, IDC_ARRIVE_SPEED);
  // Appended after the shared rows, so Tab reaches these later. IDC_NOTIFY has the same number,
  // 1348, as IDC_AUTH_USER of SETTING; the two must never meet in one template.
  items.insert(items.end(), {
      CheckBox(IDC_MOVETOP, t::kLabelMoveTop, 4, 56, 100, 8),
      CheckBox(IDC_POPUP, t::kLabelPopup, 4, 68, 76, 8),
      CheckBox(IDC_NOTIFY, t::kLabelNotify, 92, 68, 88, 8),
      CheckBox(IDC_SOUND, t::kLabelSound, 4, 80, 56, 8),
      Label(t::kLabelSoundFile, 4, 92, 64, 8),
      Edit(IDC_SOUNDFILE, 8, 100, 116, 12),
      Button(IDC_BROWSE_SOUND, t::kLabelBrowse, 124, 100, 36, 12),
      Button(IDC_TEST_SOUND, t::kLabelTest, 160, 100, 36, 12),
      OkButton(96, 120),
      CancelButton(148, 120),
  });
  return Dialog("ARRIVE", t::kArriveCaption, 201, 135, std::move(items));
}

DialogTemplate Empty() {
  std::vector<DialogItemTemplate> items = IconStateItems(
      IDC_EMPTY_CAPTION, IDC_EMPTY_ICONFILE, IDC_EMPTY_BROWSE_ICON, IDC_EMPTY_ANIMATION, IDC_EMPTY_SPEED);
  items.insert(items.end(), {OkButton(96, 60), CancelButton(148, 60)});
  return Dialog("EMPTY", t::kEmptyCaption, 200, 75, std::move(items));
}

// The radio rows do not follow the order of their ids: "last position" (1325) stands above "fixed
// position" (1324), and "fixed size" (1327) comes last of its three. The setting's value goes with
// the id, so rows can be moved but ids cannot be swapped. Each GroupStart spans the radios it
// leads: the first covers 16 to 36, where the second radio ends (28 + 8). The base-position box
// starts a group of its own, so its four corners do not clear the choice above them.
DialogTemplate Popup() {
  return Dialog("POPUP", t::kPopupCaption, 288, 179, {
      GroupBox(t::kLabelPosition, 4, 4, 120, 104),
      GroupStart(IDC_LOCATE_GROUP, 8, 16, 84, 20),
      Radio(IDC_LAST_POSITION, t::kLabelLastPosition, 8, 16, 76, 8),
      Radio(IDC_FIXED_POSITION, t::kLabelFixedPosition, 8, 28, 84, 8),
      GroupBox(t::kLabelBasePosition, 16, 40, 68, 36),
      Radio(IDC_BASE_TOPLEFT, t::kLabelTopLeft, 20, 52, 28, 8),
      Radio(IDC_BASE_TOPRIGHT, t::kLabelTopRight, 52, 52, 28, 8),
      Radio(IDC_BASE_BOTTOMLEFT, t::kLabelBottomLeft, 20, 64, 28, 8),
      Radio(IDC_BASE_BOTTOMRIGHT, t::kLabelBottomRight, 52, 64, 28, 8),
      Label(t::kLabelOffset, 20, 80, 100, 8),
      Label("X:", 28, 94, 8, 8),
      Edit(IDC_OFFSET_X, 36, 92, 20, 12),
      Label("Y:", 60, 94, 8, 8),
      Edit(IDC_OFFSET_Y, 68, 92, 20, 12),
      GroupBox(t::kLabelSize, 4, 112, 120, 64),
      GroupStart(IDC_SIZE_GROUP, 8, 124, 108, 32),
      Radio(IDC_LAST_SIZE, t::kLabelLastSize, 8, 124, 84, 8),
      Radio(IDC_FIT_LIST, t::kLabelFitList, 8, 136, 108, 8),
      Radio(IDC_FIXED_SIZE, t::kLabelFixedSize, 8, 148, 92, 8),
      Label("X:", 28, 162, 8, 8),
      Edit(IDC_WIDTH, 36, 160, 20, 12),
      Label("Y:", 60, 162, 8, 8),
      Edit(IDC_HEIGHT, 68, 160, 20, 12),
      Label(t::kLabelOpenTime, 128, 10, 80, 8),
      Edit(IDC_OPENTIME, 212, 8, 16, 12),
      Label(t::kLabelNeverClose, 232, 10, 48, 8),
      CheckBox(IDC_CLOSENOMSG, t::kLabelCloseNoMsg, 168, 24, 108, 8),
      CheckBox(IDC_CLOSEBUTTON, t::kLabelCloseButton, 128, 36, 100, 8),
      CheckBox(IDC_VSCROLLBAR, t::kLabelVScroll, 128, 48, 100, 8),
      CheckBox(IDC_HSCROLLBAR, t::kLabelHScroll, 128, 60, 100, 8),
      CheckBox(IDC_DONTMOVEOFF, t::kLabelDontMoveOff, 128, 72, 156, 8),
      Label(t::kLabelFormat, 128, 88, 92, 8),
      Edit(IDC_FORMAT, 132, 96, 140, 12),
      Button(IDC_FONT, t::kLabelFont, 132, 116, 72, 12),
      Button(IDC_WINDOWCOLOR, t::kLabelWindowColor, 208, 116, 72, 12),
      Button(IDC_LISTBACKGROUND, t::kLabelListBackground, 132, 132, 72, 12),
      Button(IDC_LISTFOREGROUND, t::kLabelListForeground, 208, 132, 72, 12),
      OkButton(180, 164),
      CancelButton(232, 164),
  });
}

// The version comes last in the list yet appears between the name and the description, because its
// y of 16 lies between 4 and 28. Name and version have ids so that code can reach them; the
// description has none.
DialogTemplate About() {
  return Dialog("ABOUT", t::kAboutCaption, 159, 60, {
      Icon(IDC_ANIMATION_ICON, "APP_ICON", 4, 4),
      Text(IDC_ABOUT_NAME, t::kAboutName, 28, 4, 128, 8, SS_CENTER),
      Label(t::kAboutLine, 28, 28, 128, 8, SS_CENTER),
      OkButton(104, 44),
      Text(IDC_ABOUT_VERSION, t::kAboutTemplateVersion, 28, 16, 128, 8, SS_CENTER),
  });
}

}  // namespace

void RegisterDialogTemplates() {
  // The templates are temporaries that live only until the loop ends, so whatever is needed later
  // has to be copied during registration.
  for (const DialogTemplate& dialog : {Connect(), Setting(), Arrive(), Empty(), Popup(), About()}) {
    RegisterDialogTemplate(dialog);
  }
}
