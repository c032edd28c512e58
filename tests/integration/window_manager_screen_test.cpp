// The Qt backend under a window manager (openbox on a private Xvfb) with an
// xterm in front, as on a user's desktop: message boxes and choosers above
// the dialog that opened them, an owned popup above its top-most owner and
// raised with it, dialogs that cannot be minimized away from the icon, and
// the keyboard in a dialog driven with xdotool. Screenshots go under
// build/.../screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/core/backend/backend.h"
#include "platform/core/shell/choosers.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/window/window.h"
#include "platform/qt/font_chooser_dialog.h"
#include "platform/qt/view_registry.h"
#include "platform/qt/window_view.h"
#include "qt_x_display.h"
#include "resources/dialog_templates.h"
#include "screen_script.h"
#include "support/fixture_required.h"
#include "x_window_queries.h"

namespace {

// --- The desktop: openbox, an xterm in front -------------------------------

unsigned long XtermWindow() {
  // It only echoes what reaches it: keys meant for a dialog run nothing.
  static XProgram xterm({"xterm", "-geometry", "140x50+0+0", "-title", "front", "-e", "cat"});
  // Static, so that the lambda below can set it without a capture and later tests find the same
  // xterm again. While it is 0, the next call searches once more.
  static unsigned long id = 0;
  if (id != 0 || !xterm.Started()) return id;
  RunUntil([] {
    const std::string found = RunCommand("xdotool search --name '^front$' 2>/dev/null");
    // The search prints nothing until the window exists, and std::stoul would throw on that empty
    // text. Of several lines it reads the first number.
    id = found.empty() ? 0 : std::stoul(found);
    return id != 0;
  });
  return id;
}

// The xterm in front with the keyboard, as the user left it.
void XtermToTheFront() {
  // With --sync xdotool returns only once the window is active, so what follows does not race the
  // window manager.
  Xdotool("windowactivate --sync " + std::to_string(XtermWindow()));
  Settle(200);
}

// Where the window stands among the managed windows, 0 at the bottom; -1 for none.
int StackPlace(unsigned long window) {
  const std::vector<unsigned long> order = ManagedStacking();
  const auto at = std::find(order.begin(), order.end(), window);
  // A window that is not managed gets -1, below every managed one, so an expectation that it
  // stands above another fails.
  return at == order.end() ? -1 : int(at - order.begin());
}

// Gives 0 while the widget has no native window yet.
unsigned long XWindowOfWidget(QWidget* widget) {
  return widget->windowHandle() ? static_cast<unsigned long>(widget->windowHandle()->winId()) : 0;
}

// Finds the first visible top-level widget of this type, subclasses included. The scripts below
// use the null result both for a chooser that has not come yet and for one that is gone.
template <typename Dialog>
Dialog* Shown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

LRESULT IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Non-zero reports the background as erased, so the default handling does not fill it.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterTestClass(const char* name, WNDPROC proc) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

// A notifier-like icon, top-most as with the setting to keep it in front,
// where no dialog centred on the screen covers it.
HWND MakeTopMostIcon() {
  RegisterTestClass("WmTestIcon", IconProc);
  HWND icon = CreateWindow("WmTestIcon", "ZUPO", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 0, 0, nullptr,
                           nullptr, nullptr, nullptr);
  WINDOWPLACEMENT placement;
  // In the Win32 API ptMinPosition counts only when this flag is set.
  placement.flags = WPF_SETMINPOSITION;
  placement.showCmd = SW_SHOWMINIMIZED;
  placement.ptMinPosition = {40, 600};
  SetWindowPlacement(icon, &placement);
  ShowWindow(icon, SW_SHOWMINIMIZED);
  SetClassWord(icon, GCW_HICON, LoadIcon(nullptr, IDI_APPLICATION));
  // Only the stacking changes: the zeros are ignored under SWP_NOMOVE and SWP_NOSIZE, and
  // SWP_NOACTIVATE leaves the keyboard where it is.
  SetWindowPos(icon, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return icon;
}

// Each test starts with the xterm active, so that a dialog has to take the keyboard and the front
// from another program. The window manager is checked first because the xterm needs its display.
class UnderWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(WindowManagerReady(), "no Xvfb or openbox");
    SKIP_OR_FAIL_WITHOUT(XtermWindow() != 0, "no xterm");
    RegisterDialogTemplates();
    XtermToTheFront();
  }
  void TearDown() override {
    // GoogleTest calls TearDown after a skipped SetUp too, and then there may be no window system
    // to reset.
    if (WindowManagerReady()) ResetWindowSystem();
  }
};

// --- Message boxes and choosers belong to their dialog ----------------------

constexpr UINT kOpenWarning = WM_USER + 50;
constexpr UINT kOpenFile = WM_USER + 51;
constexpr UINT kOpenFont = WM_USER + 52;
constexpr UINT kOpenColour = WM_USER + 53;

// Set when the dialog is initialised, which is how a script learns that DialogBox has got that
// far. Each test that uses it clears it first, so that no step acts on the dialog of the test
// before.
HWND settingDialog = nullptr;
// 0 while the box has not been answered; a button's id afterwards.
int warningAnswer = 0;

// Each chooser is opened by the dialog itself, as the dialogs do.
BOOL SettingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      settingDialog = dialog;
      CheckDlgButton(dialog, IDC_ALWAYSONTOP, BST_CHECKED);
      return TRUE;
    case kOpenWarning:
      // MessageBox returns only when the box is closed, so a non-zero warningAnswer also tells the
      // script that the box is gone.
      warningAnswer = MessageBox(dialog, "3..60", "ZUPO", MB_ICONEXCLAMATION);
      return TRUE;
    case kOpenFile: {
      char file[260] = "";
      OPENFILENAME request;
      // The owner is what should tie the chooser to this dialog; Judge looks at the result in Qt
      // and in X.
      request.hwndOwner = dialog;
      request.lpstrFile = file;
      request.nMaxFile = sizeof file;
      GetOpenFileName(&request);
      return TRUE;
    }
    case kOpenFont: {
      LOGFONT font;
      font.lfHeight = 16;
      std::strcpy(font.lfFaceName, "FixedSys");
      CHOOSEFONT request;
      request.hwndOwner = dialog;
      request.lpLogFont = &font;
      // CF_INITTOLOGFONTSTRUCT makes the chooser start from the height and face set above.
      request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
      ChooseFont(&request);
      return TRUE;
    }
    case kOpenColour: {
      // CHOOSECOLOR expects room for 16 custom colours, and the array has to last until the modal
      // call returns.
      COLORREF custom[16] = {};
      CHOOSECOLOR request;
      request.hwndOwner = dialog;
      request.lpCustColors = custom;
      ChooseColor(&request);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(LPARAM(wParam)) == IDOK || LOWORD(LPARAM(wParam)) == IDCANCEL) {
        // The button's id becomes the result of DialogBox, so the tests can tell OK from Cancel
        // and from the -2 of their own fallback.
        EndDialog(dialog, LOWORD(LPARAM(wParam)));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// What Judge saw of one chooser. All fields start false, so a chooser that never opened fails its
// expectations instead of passing unseen.
struct Belonging {
  bool transientParent = false;  // Qt's transient parent is the dialog's window
  bool transientForX = false;    // WM_TRANSIENT_FOR names the dialog's X window
  bool aboveDialog = false;      // stacked above the dialog by the window manager
};

// Looks at the chooser (or box) on the screen once it is in front of the dialog.
template <typename Dialog>
std::function<bool()> Judge(Belonging* seen, std::function<void(Dialog*)> close) {
  // Waits for the chooser to be active and not merely visible, because the window manager settles
  // stacking and focus after the window is mapped.
  return When([] { return Shown<Dialog>() && Shown<Dialog>()->isActiveWindow(); },
              [seen, close] {
                Dialog* shown = Shown<Dialog>();
                // With no chooser there is nothing to look at, and seen keeps its false values.
                if (!shown) return;
                QWidget* dialog = ViewOf(settingDialog)->Widget();
                const unsigned long box = XWindowOfWidget(shown);
                seen->transientParent = shown->windowHandle()->transientParent() == dialog->windowHandle();
                seen->transientForX = TransientFor(box) == XWindowOfWidget(dialog);
                // Both places come from the X server's side, so this checks what the window
                // manager did and not what Qt asked for.
                seen->aboveDialog = StackPlace(box) > StackPlace(XWindowOfWidget(dialog));
                // Comes last: closing may destroy the widget that the lines above read from.
                close(shown);
              });
}

// DialogBox blocks until the dialog ends, so the script is built first and works from inside the
// modal loops. It goes through warning, file, font and colour, and opens each only after the one
// before is gone. Escape then ends the dialog, which also proves that the keyboard came back to
// it.
TEST_F(UnderWindowManager, MessageBoxAndChoosersOpenAboveTheirDialogWithTheIconTopMost) {
  HWND icon = MakeTopMostIcon();
  settingDialog = nullptr;
  warningAnswer = 0;
  Belonging box, file, font, colour;
  bool dialogAboveXterm = false;
  // Builds an action that posts the message. Posting lets the script's step return at once,
  // whereas sending would hold it inside the chooser's own modal loop. The handle is read when the
  // action runs, since there is no dialog yet here.
  auto post = [](UINT message) { return [message] { PostMessage(settingDialog, message, 0, 0); }; };
  Script script({
      When([] { return settingDialog && ViewOf(settingDialog)->Widget()->isActiveWindow(); },
           [&] {
             // Taken before the first box opens, while the dialog is alone in front of the xterm.
             dialogAboveXterm = StackPlace(XWindowOf(settingDialog)) > StackPlace(XtermWindow());
             PostMessage(settingDialog, kOpenWarning, 0, 0);
           }),
      Judge<QMessageBox>(&box,
                         [](QMessageBox*) {
                           // Gives the box time to be drawn before the picture is taken.
                           Settle(300);
                           Screenshot("wm_setting_with_warning", 0, 0, 1024, 768);
                           Xdotool("key Return");  // reaches the box: it is in front with the keyboard
                         }),
      When([] { return warningAnswer != 0; }, post(kOpenFile)),
      Judge<QFileDialog>(&file, [](QFileDialog* d) { d->reject(); }),
      When([] { return !Shown<QFileDialog>(); }, post(kOpenFont)),
      Judge<FontChooserDialog>(&font, [](FontChooserDialog* d) { d->reject(); }),
      When([] { return !Shown<FontChooserDialog>(); }, post(kOpenColour)),
      Judge<QColorDialog>(&colour, [](QColorDialog* d) { d->reject(); }),
      // The keyboard comes back to the dialog once the chooser is gone.
      When([] { return !Shown<QColorDialog>() && ViewOf(settingDialog)->Widget()->isActiveWindow(); },
           [] { Xdotool("key Escape"); }),
      When([] { return !IsWindow(settingDialog); }, [] {
        // Ends a dialog that Escape did not reach, so that DialogBox returns. The -2 differs from
        // IDCANCEL, so the expectation below still fails.
        if (IsWindow(settingDialog)) EndDialog(settingDialog, -2);
      }),
  });
  EXPECT_EQ(DialogBox(nullptr, "SETTING", icon, SettingProc), IDCANCEL) << "Escape reached the dialog";
  EXPECT_TRUE(dialogAboveXterm);
  EXPECT_EQ(warningAnswer, IDOK) << "Enter reached the box";
  const std::pair<const char*, Belonging*> seen[] = {
      {"message box", &box}, {"file", &file}, {"font", &font}, {"colour", &colour}};
  for (const auto& [name, belonging] : seen) {
    EXPECT_TRUE(belonging->transientParent) << name;
    EXPECT_TRUE(belonging->transientForX) << name;
    EXPECT_TRUE(belonging->aboveDialog) << name;
  }
}

// --- A press behind a modal window gives it the keyboard --------------------

// Clicks at a point of the window's view, in the view's own coordinates.
void ClickOn(QWidget* widget, QPoint at) {
  // xdotool points in screen coordinates. Its click goes through the X server, so the window
  // manager sees it and may move the focus, which an event made inside Qt would not bring about.
  const QPoint global = widget->mapToGlobal(at);
  Xdotool("mousemove " + std::to_string(global.x()) + " " + std::to_string(global.y()) + " click 1");
}

// Two presses behind a modal window: on the dialog while the box is open, then on the icon while
// the dialog is. The first lands 8 pixels in from the dialog's lower left corner, at (8, 192) for
// a height of 200. After each, a step whose condition never holds serves as a pause of 400, so
// that the next one judges the focus after the press and not before it.
TEST_F(UnderWindowManager, APressBehindTheBoxOrTheDialogGivesThemTheKeyboardBack) {
  HWND icon = MakeTopMostIcon();
  settingDialog = nullptr;
  warningAnswer = 0;
  bool boxActiveAgain = false;
  bool dialogActiveAgain = false;
  // Looked up at each call, since the dialog exists only once DialogBox is running.
  auto dialogWidget = [] { return ViewOf(settingDialog)->Widget(); };
  Script script({
      When([&] { return settingDialog && dialogWidget()->isActiveWindow(); },
           [] { PostMessage(settingDialog, kOpenWarning, 0, 0); }),
      When([] { return Shown<QMessageBox>() && Shown<QMessageBox>()->isActiveWindow(); },
           [&] { ClickOn(dialogWidget(), QPoint(8, dialogWidget()->height() - 8)); }),
      When([] { return false; }, [] {}, 400),  // the click lands, and the window manager focuses the dialog
      When([] { return Shown<QMessageBox>() && Shown<QMessageBox>()->isActiveWindow(); },
           [&] {
             // Reached with the box active after the pause; Enter is sent only now, so its answer
             // shows where the keyboard went.
             boxActiveAgain = true;
             Xdotool("key Return");
           }),
      When([&] { return warningAnswer != 0 && dialogWidget()->isActiveWindow(); },
           [icon] { QWidget* shown = ViewOf(icon)->Widget();
             ClickOn(shown, QPoint(shown->width() / 2, shown->height() - 4));  // on the caption
           }),
      When([] { return false; }, [] {}, 400),
      When([&] { return dialogWidget()->isActiveWindow(); },
           [&] {
             dialogActiveAgain = true;
             Xdotool("key Escape");
           }),
      When([] { return !IsWindow(settingDialog); }, [] {
        // The box goes first: its modal loop runs inside the dialog's procedure, and DialogBox
        // cannot return before that loop has ended.
        if (QMessageBox* box = Shown<QMessageBox>()) box->reject();
        if (IsWindow(settingDialog)) EndDialog(settingDialog, -2);
      }),
  });
  // settingDialog is still null here, so the script's first step cannot start before DialogBox
  // opens the dialog.
  XtermToTheFront();
  EXPECT_EQ(DialogBox(nullptr, "SETTING", icon, SettingProc), IDCANCEL) << "Escape reached the dialog";
  EXPECT_TRUE(boxActiveAgain);
  EXPECT_EQ(warningAnswer, IDOK) << "Enter reached the box after the press on its dialog";
  EXPECT_TRUE(dialogActiveAgain);
}

// --- An owned popup above its owner -----------------------------------------

TEST_F(UnderWindowManager, OwnedPopupStaysAboveATopMostOwnerAndIsRaisedWithIt) {
  HWND icon = MakeTopMostIcon();
  RegisterTestClass("WmTestPopup", PopupProc);
  // For a WS_POPUP window the parent argument names the owner, here the icon.
  HWND list = CreateWindow("WmTestPopup", "MailList", WS_POPUP | WS_BORDER | WS_THICKFRAME, 300, 200, 300, 150,
                           icon, nullptr, nullptr, nullptr);
  // Shows the list without activating it.
  ShowWindow(list, SW_SHOWNA);
  Settle(300);
  XtermToTheFront();
  const unsigned long iconX = XWindowOf(icon);
  const unsigned long listX = XWindowOf(list);
  // WM_TRANSIENT_FOR is what lets the window manager keep the list above its owner.
  EXPECT_EQ(TransientFor(listX), iconX);
  EXPECT_GT(StackPlace(listX), StackPlace(iconX)) << "the list is never covered by its icon";
  EXPECT_GT(StackPlace(iconX), StackPlace(XtermWindow())) << "top-most";
  Screenshot("wm_list_above_topmost_icon", 0, 0, 1024, 768);

  // An ordinary icon: the xterm comes over both, and new mail brings both back.
  SetWindowPos(icon, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Settle(200);
  XtermToTheFront();
  // Shows that the list really was covered, without which the raise below would prove nothing.
  EXPECT_GT(StackPlace(XtermWindow()), StackPlace(listX));
  // Only the icon is raised; the list has to follow because it is owned by it.
  SetWindowPos(icon, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The window manager restacks in its own time, so the new order is waited for, up to 3000.
  EXPECT_TRUE(RunUntil([&] { return StackPlace(listX) > StackPlace(XtermWindow()); }, 3000));
  EXPECT_GT(StackPlace(listX), StackPlace(iconX));
  EXPECT_GT(StackPlace(iconX), StackPlace(XtermWindow()));
}

// --- A dialog is not minimized away from the icon ---------------------------

HWND plainDialog = nullptr;

// Serves the tests that need just some dialog of the icon: it notes the handle and ends on OK or
// Cancel with that button's id.
BOOL PlainProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    plainDialog = dialog;
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(LPARAM(wParam)) == IDOK || LOWORD(LPARAM(wParam)) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(LPARAM(wParam)));
    return TRUE;
  }
  return FALSE;
}

TEST_F(UnderWindowManager, MinimizingADialogKeepsItAndTheIconOnTheScreen) {
  HWND icon = MakeTopMostIcon();
  plainDialog = nullptr;
  // Each flag starts as the opposite of what is expected, so a script that never got to its step
  // makes the test fail.
  bool offersMinimize = true;
  bool dialogBack = false;
  bool iconViewable = false;
  Script script({
      When([] { return plainDialog && ViewOf(plainDialog)->Widget()->isActiveWindow(); },
           [&] {
             offersMinimize = ViewOf(plainDialog)->Widget()->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
             // Asks the window manager directly, which works even when the title bar offers no
             // such button.
             Xdotool("windowminimize " + std::to_string(XWindowOf(plainDialog)));
           }),
      When([] { return false; }, [] {}, 500),
      When([icon] { return IsViewable(XWindowOf(plainDialog)) && IsViewable(XWindowOf(icon)); },
           [&] {
             // Read again and not taken as true, so that the expectations report the state at this
             // moment.
             dialogBack = IsViewable(XWindowOf(plainDialog));
             iconViewable = IsViewable(XWindowOf(icon));
             // Ended by call and not by key, so the result does not depend on where the focus is
             // after the minimizing.
             EndDialog(plainDialog, IDCANCEL);
           }),
  });
  EXPECT_EQ(DialogBox(nullptr, "ABOUT", icon, PlainProc), IDCANCEL);
  EXPECT_FALSE(offersMinimize);
  EXPECT_TRUE(dialogBack);
  EXPECT_TRUE(iconViewable);
}

// --- The icon stays a desktop icon ------------------------------------------

// After a dialog of its own has come and gone, the icon is still on every
// workspace and out of the task bar, and its size is fixed (minimum =
// maximum, which tiling managers float) at its place.
TEST_F(UnderWindowManager, TheIconKeepsItsDesktopStatesAndFixedSizeAfterADialog) {
  HWND icon = MakeTopMostIcon();
  // Leaves the top-most layer, so that the states are checked on an ordinary icon.
  SetWindowPos(icon, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  plainDialog = nullptr;
  Script script({When([] { return plainDialog && ViewOf(plainDialog)->Widget()->isActiveWindow(); },
                      [] { Xdotool("key Escape"); })});
  EXPECT_EQ(DialogBox(nullptr, "ABOUT", icon, PlainProc), IDCANCEL);
  const unsigned long iconX = XWindowOf(icon);
  // Runs xprop anew at each call, since the states may still change after the dialog has closed.
  const auto states = [&] { return RunCommand("xprop -id " + std::to_string(iconX) + " _NET_WM_STATE _NET_WM_DESKTOP"); };
  // Every workspace: the sticky state, or (openbox) the desktop number of all.
  EXPECT_TRUE(RunUntil([&] {
    return states().find("_NET_WM_STATE_STICKY") != std::string::npos || states().find("= 4294967295") != std::string::npos;
  }, 2000)) << states();
  EXPECT_NE(states().find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << states();
  EXPECT_NE(states().find("_NET_WM_STATE_SKIP_PAGER"), std::string::npos) << states();
  const std::string hints = RunCommand("xprop -id " + std::to_string(iconX) + " WM_NORMAL_HINTS");
  const QWidget* shown = ViewOf(icon)->Widget();
  // Written as xprop prints it: a widget 64 wide and 80 high gives "64 by 80", looked for after
  // both the minimum and the maximum size.
  const std::string size = std::to_string(shown->width()) + " by " + std::to_string(shown->height());
  EXPECT_NE(hints.find("minimum size: " + size), std::string::npos) << hints;
  EXPECT_NE(hints.find("maximum size: " + size), std::string::npos) << hints;
  RECT placed{};
  GetWindowRect(icon, &placed);
  // Compares the top edge the X server reports with the one the window API gives; the two spaces
  // in the searched text are xwininfo's own.
  const std::string geometry = RunCommand("xwininfo -id " + std::to_string(iconX));
  EXPECT_NE(geometry.find("Absolute upper-left Y:  " + std::to_string(placed.top)), std::string::npos) << geometry;
}

// Without AlwaysOnTop the icon stays below the xterm in use; new mail raises
// it (MoveTop's request: to the top, without activation) out of the layer
// below, and it sinks again when the user turns to the xterm. A dialog it
// opens meanwhile comes above the xterm.
TEST_F(UnderWindowManager, TheIconStaysBelowOthersUntilNewMailRaisesItAndItsDialogsComeAbove) {
  HWND icon = MakeTopMostIcon();
  SetWindowPos(icon, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The X window's id is kept below for the whole test, so it must exist first; 0 would match no
  // window.
  ASSERT_TRUE(RunUntil([&] { return XWindowOf(icon) != 0 && IsViewable(XWindowOf(icon)); }));
  const unsigned long iconX = XWindowOf(icon);
  const unsigned long xterm = XtermWindow();
  // Asks for the state and the actual order together: the state alone would not show that the
  // window manager has acted on it.
  const auto below = [&] { return HasState(iconX, "_NET_WM_STATE_BELOW") && StackPlace(iconX) < StackPlace(xterm); };
  XtermToTheFront();
  EXPECT_TRUE(RunUntil(below, 3000)) << "below the xterm in use";

  SetWindowPos(icon, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  // The icon must leave the layer below as well, as a raise within that layer would keep it under
  // the xterm.
  EXPECT_TRUE(RunUntil([&] { return !HasState(iconX, "_NET_WM_STATE_BELOW") && StackPlace(iconX) > StackPlace(xterm); },
                       3000))
      << "raised in front of the xterm";
  XtermToTheFront();
  EXPECT_TRUE(RunUntil(below, 3000)) << "below again once the xterm is in use";

  plainDialog = nullptr;
  bool dialogAbove = false;
  Script script({When([] { return plainDialog && ViewOf(plainDialog)->Widget()->isActiveWindow(); },
                      [&] {
                        // Measured before Escape, because the dialog's X window does not outlast
                        // the dialog.
                        dialogAbove = StackPlace(XWindowOf(plainDialog)) > StackPlace(xterm);
                        Xdotool("key Escape");
                      })});
  EXPECT_EQ(DialogBox(nullptr, "ABOUT", icon, PlainProc), IDCANCEL);
  EXPECT_TRUE(dialogAbove) << "the icon's dialog above the xterm";
  // The dialog must not leave its owner raised once it has closed.
  EXPECT_TRUE(RunUntil(below, 3000)) << "the icon below the xterm after its dialog";
}

// --- The keyboard in a dialog -----------------------------------------------

constexpr int kName = 300;
// The three radio ids must stay consecutive: CheckRadioButton and CheckedRadio both treat kRadioA
// to kRadioC as a range.
constexpr int kRadioA = 301;
constexpr int kRadioB = 302;
constexpr int kRadioC = 303;
constexpr int kFlag = 304;

// Registers a dialog whose item order matters, as both Tab and the arrow keys follow it. The radio
// group runs from the item with WS_GROUP, "Code", up to the next one, the check box, so the arrows
// go round the three radios alone. Only the first radio has WS_TABSTOP, which makes the group a
// single stop.
void RegisterKeysTemplate() {
  DialogTemplate keys;
  keys.name = "KEYS";
  keys.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  keys.cx = 160;
  keys.cy = 80;
  keys.caption = "Keys";
  // Takes the style before the geometry, while DialogItemTemplate has it last.
  auto item = [](const char* className, const char* text, int id, DWORD style, int x, int y, int cx, int cy) {
    return DialogItemTemplate{className, text, id, x, y, cx, cy, style};
  };
  keys.items = {
      item(EDIT_CLASS, "", kName, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4, 80, 12),
      item(BUTTON_CLASS, "Code", ID_NONE, BS_GROUPBOX | WS_GROUP, 4, 20, 152, 24),
      item(BUTTON_CLASS, "JIS", kRadioA, BS_AUTORADIOBUTTON | WS_TABSTOP, 12, 32, 36, 8),
      item(BUTTON_CLASS, "S-JIS", kRadioB, BS_AUTORADIOBUTTON, 56, 32, 40, 8),
      item(BUTTON_CLASS, "EUC", kRadioC, BS_AUTORADIOBUTTON, 104, 32, 36, 8),
      item(BUTTON_CLASS, "Always on top", kFlag, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 4, 50, 80, 10),
      item(BUTTON_CLASS, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 56, 64, 48, 12),
      item(BUTTON_CLASS, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 108, 64, 48, 12),
  };
  RegisterDialogTemplate(keys);
}

HWND keysDialog = nullptr;

BOOL KeysProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    keysDialog = dialog;
    // Starts from a known choice, so that the first Tab is expected on kRadioA with kRadioA
    // checked.
    CheckRadioButton(dialog, kRadioA, kRadioC, kRadioA);
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(LPARAM(wParam)) == IDOK || LOWORD(LPARAM(wParam)) == IDCANCEL)) {
    EndDialog(dialog, LOWORD(LPARAM(wParam)));
    return TRUE;
  }
  return FALSE;
}

// 0 when no window of this program has the focus, a value that no step expects.
int FocusId() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

// Returns the first checked radio of the range, or 0 when none is.
int CheckedRadio() {
  for (int id = kRadioA; id <= kRadioC; ++id) {
    if (IsDlgButtonChecked(keysDialog, id)) return id;
  }
  return 0;
}

bool LooksDefault(int id) {
  auto* button = dynamic_cast<QPushButton*>(ViewOf(GetDlgItem(keysDialog, id))->Widget());
  // A control that is not a QPushButton counts as not default.
  return button && button->isDefault();
}

// The check box as it stands on the screen.
QImage CheckBoxPicture(const std::string& name) {
  QWidget* box = ViewOf(GetDlgItem(keysDialog, kFlag))->Widget();
  // Screenshot takes an area of the screen, so the box's corner is translated first. The picture
  // thus holds what was really drawn there.
  const QPoint at = box->mapToGlobal(QPoint(0, 0));
  return QImage(QString::fromStdString(Screenshot(name, at.x(), at.y(), box->width(), box->height())));
}

int DifferentPixels(const QImage& a, const QImage& b) {
  // Pictures of different sizes cannot be compared; -1 fails the test's "more than 10", as does
  // the 0 of two empty pictures.
  if (a.size() != b.size()) return -1;
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
  }
  return different;
}

// One key to press, then the control id that should have the focus and the radio that should be
// checked after it.
struct KeyStep {
  const char* key;
  int focus;
  int checked;
};

// Tab goes by the tab stops, the arrow keys round the radio group choosing
// as they go, and Enter presses the push button with the focus.
TEST_F(UnderWindowManager, TabArrowsAndEnterMoveTheFocusChooseTheRadioAndPressTheFocusedButton) {
  RegisterKeysTemplate();
  HWND icon = MakeTopMostIcon();
  keysDialog = nullptr;
  // Starts in the edit field. Down and Right go from A to B to C, the next Down wraps to A, Up
  // wraps back to C, and Left ends on B. The last three Tabs leave the group, and B has to stay
  // checked through all of them.
  const KeyStep steps[] = {
      {"Tab", kRadioA, kRadioA},  {"Down", kRadioB, kRadioB}, {"Right", kRadioC, kRadioC},
      {"Down", kRadioA, kRadioA}, {"Up", kRadioC, kRadioC},   {"Left", kRadioB, kRadioB},
      {"Tab", kFlag, kRadioB},    {"Tab", IDOK, kRadioB},     {"Tab", IDCANCEL, kRadioB},
  };
  std::vector<std::pair<int, int>> reached;
  QImage focusedBox, plainBox;
  // The start values are the reverse of the expected ones, so an observation that was never made
  // fails.
  bool okDefaultAtFirst = false, cancelDefaultWhenFocused = false, okDefaultWhenCancelFocused = true;
  std::vector<std::function<bool()>> script{
      When([] { return keysDialog && ViewOf(keysDialog)->Widget()->isActiveWindow(); },
           [&] { okDefaultAtFirst = LooksDefault(IDOK); }),
  };
  for (const KeyStep& step : steps) {
    // Pressing and waiting are separate steps, because the key comes back through the X server
    // only after xdotool has sent it.
    script.push_back(When([] { return true; }, [key = std::string(step.key)] { Xdotool("key " + key); }));
    // The reference is to the element of steps, which outlives the script's run.
    script.push_back(When([&step] { return FocusId() == step.focus && CheckedRadio() == step.checked; },
                          [&] {
                            // Records what is there now, not what was expected, so the comparison
                            // at the end shows where the keys went astray.
                            reached.emplace_back(FocusId(), CheckedRadio());
                            if (FocusId() == kFlag) {
                              // The focus may change before the box is painted again; the picture
                              // has to show the frame.
                              Settle(200);
                              focusedBox = CheckBoxPicture("wm_focused_check_box");
                            }
                            // One Tab later the same box has lost the focus, while its check mark
                            // is unchanged, so the two pictures should differ by the focus frame.
                            if (FocusId() == IDOK) plainBox = CheckBoxPicture("wm_unfocused_check_box");
                            if (FocusId() == IDCANCEL) {
                              Settle(100);
                              cancelDefaultWhenFocused = LooksDefault(IDCANCEL);
                              // The default look has to move and not be doubled: with Cancel
                              // focused, OK must have given it up.
                              okDefaultWhenCancelFocused = LooksDefault(IDOK);
                            }
                          },
                          2000));
  }
  // Enter is pressed with the focus on Cancel, so IDCANCEL as the result tells the focused button
  // from OK, the template's default.
  script.push_back(When([] { return true; }, [] { Xdotool("key Return"); }));
  script.push_back(When([] { return !IsWindow(keysDialog); }, [] {
    // Keeps DialogBox from waiting for ever when Enter had no effect; -2 is neither button's id.
    if (IsWindow(keysDialog)) EndDialog(keysDialog, -2);
  }));
  Script run(std::move(script));
  EXPECT_EQ(DialogBox(nullptr, "KEYS", icon, KeysProc), IDCANCEL) << "Enter pressed the focused Cancel";
  std::vector<std::pair<int, int>> expected;
  // Built from the same table as the keys, so a new step needs a change in one place only.
  for (const KeyStep& step : steps) expected.emplace_back(step.focus, step.checked);
  EXPECT_EQ(reached, expected);
  EXPECT_TRUE(okDefaultAtFirst);
  EXPECT_TRUE(cancelDefaultWhenFocused);
  EXPECT_FALSE(okDefaultWhenCancelFocused);
  // The threshold asks for a visible frame and not just a few stray pixels.
  EXPECT_GT(DifferentPixels(focusedBox, plainBox), 10) << "the focus frame shows";
}

}  // namespace
