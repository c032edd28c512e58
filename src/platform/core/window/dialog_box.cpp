/*
 * Runs modal dialogs and their keyboard handling. DialogBoxParam creates the window and its
 * controls from a template, sends WM_INITDIALOG, and then stays in a modal loop until EndDialog
 * has set the ended flag or the window is gone. Meanwhile DialogWindowProc offers messages to the
 * program's procedure first, and DialogKey turns keys into focus moves, clicks or WM_COMMAND.
 * Layer().modalDialogs holds the running dialogs, innermost last, which is how DialogOf finds the
 * one a window belongs to.
 */
#include <algorithm>

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

DWORD ButtonKind(HWND control) {
  // All bits set means "not a button"; no real kind can equal it, as the mask leaves at most 0x0F.
  return control->windowClass->name == BUTTON_CLASS ? control->style & BS_TYPEMASK : ~DWORD(0);
}

bool IsPushButton(HWND control) {
  return ButtonKind(control) == BS_PUSHBUTTON || ButtonKind(control) == BS_DEFPUSHBUTTON;
}

bool IsTabStop(HWND control) {
  return (control->style & WS_TABSTOP) && (control->style & WS_VISIBLE) &&
         !(control->style & WS_DISABLED);
}

HWND FirstTabStop(const WindowObject& dialog) {
  for (HWND child : dialog.children) {
    if (IsTabStop(child)) return child;
  }
  return nullptr;
}

bool IsRadioButton(HWND control) {
  return ButtonKind(control) == BS_AUTORADIOBUTTON || ButtonKind(control) == BS_RADIOBUTTON;
}

// A radio button that is a tab stop stands for its group: Tab goes to the
// group's checked button.
HWND TabTarget(HWND control) {
  if (!IsRadioButton(control)) return control;
  for (HWND member : ControlGroupOf(control)) {
    if (IsRadioButton(member) && member->checked == BST_CHECKED && (member->style & WS_VISIBLE) &&
        !(member->style & WS_DISABLED)) {
      return member;
    }
  }
  return control;
}

// Tab: the next tab stop after the focus, round to the first.
void FocusNextTabStop(HWND dialog) {
  const std::vector<HWND>& children = dialog->children;
  if (children.empty()) return;
  const auto at = std::find(children.begin(), children.end(), GetFocus());
  // When the focus is on no child, the search starts from the last one, so step 1 reaches the
  // first: with 4 children, (3 + 1) % 4 is 0.
  const std::size_t start = at == children.end() ? children.size() - 1 : std::size_t(at - children.begin());
  // The last step comes back to the starting control, so a lone tab stop is found again.
  for (std::size_t step = 1; step <= children.size(); ++step) {
    HWND candidate = children[(start + step) % children.size()];
    if (IsTabStop(candidate)) {
      SetFocus(TabTarget(candidate));
      return;
    }
  }
}

// What the arrow keys can move to: a visible, enabled button that is no group box.
bool TakesGroupFocus(HWND control) {
  const DWORD kind = ButtonKind(control);
  return kind != ~DWORD(0) && kind != BS_GROUPBOX && (control->style & WS_VISIBLE) &&
         !(control->style & WS_DISABLED);
}

// Arrow keys on a button: the next (or previous) button of its group, round
// within the group; an auto radio button moved to is checked as if clicked.
void FocusInGroup(HWND from, bool forward) {
  const std::vector<HWND> group = ControlGroupOf(from);
  const auto at = std::find(group.begin(), group.end(), from);
  if (at == group.end()) return;
  const std::size_t start = std::size_t(at - group.begin());
  for (std::size_t step = 1; step < group.size(); ++step) {
    // The size is added before subtracting because the indexes are unsigned: going back from 0 in
    // a group of 3 gives (0 + 3 - 1) % 3, which is 2.
    const std::size_t index = forward ? (start + step) % group.size() : (start + group.size() - step) % group.size();
    HWND candidate = group[index];
    if (!TakesGroupFocus(candidate)) continue;
    SetFocus(candidate);
    if (ButtonKind(candidate) == BS_AUTORADIOBUTTON) ClickButton(candidate);
    return;
  }
}

// Enter: the focused push button, else the default push button, else IDOK.
void PressDefault(HWND dialog, HWND target) {
  // The target may be the dialog itself, which is no button to press.
  HWND button = target != dialog && IsPushButton(target) ? target : nullptr;
  for (HWND child : dialog->children) {
    if (!button && ButtonKind(child) == BS_DEFPUSHBUTTON) button = child;
  }
  // A disabled button swallows Enter; it does not fall back to IDOK.
  if (button && (button->style & WS_DISABLED)) return;
  const int id = button ? button->id : IDOK;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner) {
  // The window is made hidden whatever the template says, so that WM_INITDIALOG can fill it before
  // DialogBoxParam shows it.
  const DWORD style = (dialogTemplate.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
  // The template gives the client size, so an unregistered window object of the same class and
  // style is measured for its frame. With a base unit of 8 and side insets of 3, a cx of 100
  // becomes 100 * 8 / 4 + 6, or 206 pixels.
  WindowObject probe;
  probe.windowClass = FindClass(DIALOG_CLASS);
  probe.style = style;
  const RECT insets = NonClientInsets(probe);
  const int width = DialogUnitsToPixelsX(dialogTemplate.cx) + insets.left + insets.right;
  const int height = DialogUnitsToPixelsY(dialogTemplate.cy) + insets.top + insets.bottom;
  return CreateWindow(DIALOG_CLASS, dialogTemplate.caption.c_str(), style,
                      DialogUnitsToPixelsX(dialogTemplate.x), DialogUnitsToPixelsY(dialogTemplate.y),
                      width, height, owner, nullptr, instance, nullptr);
}

void CreateControls(HWND dialog, const DialogTemplate& dialogTemplate, HINSTANCE instance) {
  for (const DialogItemTemplate& item : dialogTemplate.items) {
    CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD | WS_VISIBLE,
                 DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y),
                 DialogUnitsToPixelsX(item.cx), DialogUnitsToPixelsY(item.cy), dialog,
                 reinterpret_cast<HMENU>(std::intptr_t(item.id)), instance, nullptr);
  }
}

bool DialogEnded(HWND dialog) {
  const WindowObject* w = Find(dialog);
  // The DialogData must already be attached when this is asked about a living window.
  return !w || w->dialog->ended;
}

}  // namespace

HWND DialogOf(HWND window) {
  const auto& dialogs = Layer().modalDialogs;
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
    // Climbs to the parent only from child windows. A popup owned by the dialog is therefore not
    // counted as part of it.
    for (WindowObject* w = Find(window); w; w = (w->style & WS_CHILD) ? Find(w->parent) : nullptr) {
      if (w == *it) return *it;
    }
  }
  return nullptr;
}

void DialogKey(HWND dialog, HWND target, WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
      PressDefault(dialog, target);
      return;
    case VK_ESCAPE:
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return;
    case VK_TAB:
      FocusNextTabStop(dialog);
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
      if (target != dialog && ButtonKind(target) != ~DWORD(0)) {
        FocusInGroup(target, virtualKey == VK_DOWN || virtualKey == VK_RIGHT);
        return;
      }
      break;
    case VK_SPACE:
      if (target != dialog && ButtonKind(target) != ~DWORD(0)) {
        ClickButton(target);
        return;
      }
      break;
    default:
      break;
  }
  // Reached by keys the dialog has no use for, such as arrows or a space in an edit field, which
  // go on to the target as ordinary key presses.
  QueueKeyDown(target, virtualKey);
}

// The dialog's messages go to its dialog procedure first; what it leaves
// (FALSE) gets the default handling, where closing means IDCANCEL.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* w = Find(window);
  if (!w) return 0;
  // Messages sent while CreateWindow is still running arrive before the DialogData exists and get
  // the default handling.
  if (w->dialog && w->dialog->proc) {
    const BOOL handled = w->dialog->proc(window, message, wParam, lParam);
    // The procedure may have destroyed the window, after which w must not be touched.
    if (handled || !Find(window)) return handled;
  }
  if (message == WM_CLOSE) {
    // Closing only asks: the dialog stays open unless its procedure reacts to IDCANCEL, whereas
    // the default handling would destroy it without a result.
    SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(window, IDCANCEL)));
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                   LPARAM param) {
  const DialogTemplate* found = FindDialogTemplate(templateName);
  if (!found) return -1;
  // A copy, because the pointer leads into the template list, which a registration made while the
  // dialog runs could change or move.
  const DialogTemplate dialogTemplate = *found;
  const HWND ownerWindow = TopLevelOf(owner);
  HWND dialog = CreateDialogWindow(dialogTemplate, instance, ownerWindow);
  if (!dialog) return -1;
  dialog->dialog = std::make_unique<DialogData>();
  dialog->dialog->templateName = dialogTemplate.name;
  dialog->dialog->proc = proc;  // controls may ask it already (WM_MEASUREITEM)
  CreateControls(dialog, dialogTemplate, instance);
  Layer().modalDialogs.push_back(dialog);

  // Remembers whether this call did the disabling, so an owner that was already disabled stays so
  // afterwards.
  const bool disabledOwner = ownerWindow && IsWindowEnabled(ownerWindow);
  if (disabledOwner) EnableWindow(ownerWindow, FALSE);
  HWND first = FirstTabStop(*dialog);
  // The procedure returns FALSE when it has set the focus itself. It may also have destroyed the
  // control, hence the second lookup.
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first &&
      Find(first)) {
    SetFocus(first);
  }
  // EndDialog may already have been called from WM_INITDIALOG; the dialog is then never shown.
  if (!DialogEnded(dialog)) ShowWindow(dialog, SW_SHOW);
  if (Find(dialog)) Backend().DialogOpened(dialog);
  RunModalLoop({dialog, 0}, [dialog] { return DialogEnded(dialog); });

  // A dialog destroyed without EndDialog gives -1, the same as one that could not be made.
  const int result = Find(dialog) && dialog->dialog->ended ? dialog->dialog->result : -1;
  // The owner is enabled before the dialog is destroyed, so it can take input again by the time
  // the dialog goes.
  if (disabledOwner && Find(ownerWindow)) EnableWindow(ownerWindow, TRUE);
  std::erase(Layer().modalDialogs, dialog);
  Backend().DialogClosed(dialog, result);
  DestroyWindow(dialog);
  return result;
}

BOOL EndDialog(HWND dialog, int result) {
  WindowObject* w = Find(dialog);
  if (!w || !w->dialog) return FALSE;
  // Only marks the end, so a procedure can call this and still return normally; DialogBoxParam
  // destroys the window later. A second call before then replaces the result.
  w->dialog->ended = true;
  w->dialog->result = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}
