/*
 * Drives modal dialogs, their controls and nested loops on a headless desktop, with scripts acting
 * as the user. Run queues a script for the TEST template and then blocks in DialogBoxParam until
 * the dialog has ended, so checks on the open dialog sit inside the lambda and checks on what
 * remains come after Run. The dialog procedures leave what they received in g_log, which SetUp
 * clears once per test. A script has to end its dialog: one left open is ended with -1 and noted
 * in the desktop's problems.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/window/input.h"
#include "platform/core/window/menu.h"
#include "platform/headless/headless.h"
#include "recording_window.h"

namespace {

constexpr int kName = 100;
constexpr int kFlag = 101;
// The radio ids must stay consecutive: CheckRadioButton takes them as a range, and the middle
// button is addressed as kRadioFirst + 1.
constexpr int kRadioFirst = 102;
constexpr int kRadioLast = 104;
constexpr int kFileName = 105;
constexpr int kSecret = 106;
constexpr int kNested = 107;
constexpr int kIcon = 108;

// Position and size are in dialog units. Items that leave them out share one rectangle, which does
// no harm here because the tests address controls by id.
DialogItemTemplate Item(const char* className, const char* text, int id, DWORD style,
                        int x = 4, int y = 4, int cx = 40, int cy = 12) {
  return {className, text, id, x, y, cx, cy, style};
}

void RegisterTemplates() {
  DialogTemplate test;
  test.name = "TEST";
  test.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  test.cx = 150;
  test.cy = 100;
  test.caption = "Test";
  // The order of the items is the tab order and also forms the groups. WS_GROUP on the group box
  // opens the radio group and WS_GROUP on kFileName ends it, while kFlag stands before it. The
  // radio buttons have no WS_TABSTOP, so Tab passes them over unless a test adds it.
  test.items = {
      Item(STATIC_CLASS, "", kIcon, SS_ICON),
      Item(STATIC_CLASS, "Label", ID_NONE, SS_LEFT),
      Item(EDIT_CLASS, "", kName, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 48, 4, 64, 12),
      Item(BUTTON_CLASS, "Flag", kFlag, BS_AUTOCHECKBOX | WS_TABSTOP),
      Item(BUTTON_CLASS, "Group", ID_NONE, BS_GROUPBOX | WS_GROUP),
      Item(BUTTON_CLASS, "A", kRadioFirst, BS_AUTORADIOBUTTON),
      Item(BUTTON_CLASS, "B", kRadioFirst + 1, BS_AUTORADIOBUTTON),
      Item(BUTTON_CLASS, "C", kRadioLast, BS_AUTORADIOBUTTON),
      Item(EDIT_CLASS, "", kFileName, ES_LOWERCASE | WS_BORDER | WS_TABSTOP | WS_GROUP),
      Item(EDIT_CLASS, "", kSecret, ES_PASSWORD | WS_BORDER | WS_TABSTOP),
      Item(BUTTON_CLASS, "Nested", kNested, BS_PUSHBUTTON | WS_TABSTOP),
      Item(BUTTON_CLASS, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Item(BUTTON_CLASS, "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP),
  };
  RegisterDialogTemplate(test);
  DialogTemplate inner;
  inner.name = "INNER";
  inner.style = test.style;
  inner.cx = 60;
  inner.cy = 30;
  inner.items = {Item(BUTTON_CLASS, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP)};
  RegisterDialogTemplate(inner);
}

struct DialogLog {
  LPARAM initParam = 0;
  HWND initFocus = nullptr;
  std::vector<WPARAM> commands;
  int innerResult = 0;
};
// Global because a dialog procedure is a plain function with no fixture to reach. Several Run
// calls in one test add to the same log.
DialogLog g_log;

BOOL InnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  // INNER ends with 10 or 11 and TEST with 1 or 2, so a result shows which dialog it came from.
  if (message == WM_COMMAND && wParam == IDOK) return EndDialog(dialog, 10);
  // INNER has no Cancel button; in Win32 the Escape key and the system menu's close arrive as
  // IDCANCEL too.
  if (message == WM_COMMAND && wParam == IDCANCEL) return EndDialog(dialog, 11);
  return FALSE;
}

BOOL TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_log.initParam = lParam;
      // wParam names the control about to get the focus, and returning TRUE accepts that choice.
      g_log.initFocus = reinterpret_cast<HWND>(wParam);
      return TRUE;
    case WM_COMMAND:
      // The whole wParam is kept, notification code in the high word, so an entry equals a bare id
      // only when the code is 0.
      g_log.commands.push_back(wParam);
      if (wParam == IDOK) EndDialog(dialog, 1);
      if (wParam == IDCANCEL) EndDialog(dialog, 2);
      // This call returns only when INNER has ended, so TestProc stays inside its own WM_COMMAND
      // for as long as INNER is open.
      if (wParam == kNested) g_log.innerResult = DialogBox(nullptr, "INNER", dialog, InnerProc);
      return TRUE;
    default:
      return FALSE;
  }
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desk.Install();
    RegisterRecordingClass();
    RegisterTemplates();
    g_log = DialogLog{};
    owner = MakeWindow("owner");
  }
  // Opens TEST with `action` as the user; returns the dialog's result.
  int Run(std::function<void(ScriptedDialog&)> action, LPARAM param = 0) {
    // The script must be queued first, because the next call does not return before the dialog is
    // over.
    desk.ExpectDialog("TEST", std::move(action));
    return DialogBoxParam(nullptr, "TEST", owner, TestProc, param);
  }
  HeadlessDesktop desk;
  HWND owner = nullptr;
};

TEST_F(DialogTest, OpensWithItsParameterFocusAndGeometryAndDisablesTheOwner) {
  HWND seen = nullptr;
  const int result = Run(
      [&](ScriptedDialog& d) {
        seen = d.Handle();
        // The icon and the label come earlier in the template but are no tab stops.
        EXPECT_EQ(d.FocusId(), kName);  // the first tab stop
        EXPECT_EQ(g_log.initFocus, d.Control(kName));
        RECT client{};
        GetClientRect(d.Handle(), &client);
        EXPECT_EQ(client.right, 300);  // 150 dialog units of 2 pixels
        EXPECT_EQ(client.bottom, 200);
        RECT edit{};
        GetWindowRect(d.Control(kName), &edit);
        // GetWindowRect answers in screen coordinates while the template counts from the client
        // area, so the client origin is taken off. At 2 pixels a unit, x 48 gives 96, width 64
        // gives 128 and height 12 gives 24.
        POINT origin{0, 0};
        ClientToScreen(d.Handle(), &origin);
        EXPECT_EQ(edit.left - origin.x, 96);
        EXPECT_EQ(edit.right - edit.left, 128);
        EXPECT_EQ(edit.bottom - edit.top, 24);
        EXPECT_FALSE(IsWindowEnabled(owner));
        // The focus is in an edit, so Enter presses the default button, OK, and TestProc ends with
        // 1.
        d.PressEnter();
      },
      1234);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(g_log.initParam, 1234);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen));
  ASSERT_EQ(desk.Dialogs().size(), 1u);
  EXPECT_EQ(desk.Dialogs()[0].templateName, "TEST");
  EXPECT_EQ(desk.Dialogs()[0].result, 1);
}

struct EndingCase {
  const char* name;
  std::function<void(ScriptedDialog&)> act;
  int result;
};

// TestProc ends with 1 for IDOK and 2 for IDCANCEL, so the result shows which command each key or
// click became. Enter presses the focused button if there is one, and the default button
// otherwise.
TEST_F(DialogTest, KeysButtonsAndTheSystemMenuEndTheDialog) {
  const EndingCase cases[] = {
      {"Enter", [](ScriptedDialog& d) { d.PressEnter(); }, 1},
      {"Escape", [](ScriptedDialog& d) { d.PressEscape(); }, 2},
      {"SystemMenuClose", [](ScriptedDialog& d) { d.CloseFromSystemMenu(); }, 2},
      {"ClickOk", [](ScriptedDialog& d) { d.Click(IDOK); }, 1},
      {"EnterOnFocusedCancel",
       [](ScriptedDialog& d) {
         SetFocus(d.Control(IDCANCEL));
         d.PressEnter();
       },
       2},
      {"TabThenEnterOnCancel",
       [](ScriptedDialog& d) {
         SetFocus(d.Control(IDOK));
         d.PressKey(VK_TAB);
         EXPECT_EQ(d.FocusId(), IDCANCEL);
         d.PressEnter();
       },
       2},
  };
  for (const EndingCase& c : cases) {
    EXPECT_EQ(Run(c.act), c.result) << c.name;
  }
  EXPECT_TRUE(desk.Problems().empty());
}

struct NumberCase {
  const char* text;
  bool isSigned;
  int value;
  bool valid;
};

// The ranges are those of 16-bit numbers: 0 to 65535 unsigned, -32768 to 32767 signed. Text
// outside them gives 0 and not a clipped value, so only the translated flag tells a failure from a
// real "0". Blanks around the number are accepted, a plus sign is not.
TEST_F(DialogTest, GetDlgItemIntReadsOnlyNumbersOfTheRange) {
  const NumberCase cases[] = {
      {"123", false, 123, true},     {"0", false, 0, true},          {"007", false, 7, true},
      {"65535", false, 65535, true}, {"65536", false, 0, false},     {"99999999999", false, 0, false},
      {"-1", false, 0, false},       {"", false, 0, false},          {"abc", false, 0, false},
      {"4a", false, 0, false},       {"+5", false, 0, false},        {" 42 ", false, 42, true},
      {"-20", true, -20, true},      {"-32768", true, -32768, true}, {"32767", true, 32767, true},
      {"32768", true, 0, false},     {"-32769", true, 0, false},     {"-", true, 0, false},
      {"--1", true, 0, false},       {"1-", true, 0, false},
  };
  Run([&](ScriptedDialog& d) {
    for (const NumberCase& c : cases) {
      SetDlgItemText(d.Handle(), kName, c.text);
      // -1 is neither TRUE nor FALSE, so a call that leaves the flag unset fails the check.
      BOOL translated = -1;
      const UINT value = GetDlgItemInt(d.Handle(), kName, &translated, c.isSigned);
      // The result is unsigned, so a negative number comes back wrapped; the cast to int turns
      // 4294967276 into -20 again.
      EXPECT_EQ(int(value), c.value) << '"' << c.text << '"';
      EXPECT_EQ(translated, c.valid ? TRUE : FALSE) << '"' << c.text << '"';
    }
    SetDlgItemInt(d.Handle(), kName, UINT(-20), TRUE);
    EXPECT_EQ(d.Text(kName), "-20");
    // The flag pointer may be null when the caller does not care.
    EXPECT_EQ(std::int16_t(GetDlgItemInt(d.Handle(), kName, nullptr, TRUE)), -20);
    SetDlgItemInt(d.Handle(), kName, 65535, FALSE);
    EXPECT_EQ(d.Text(kName), "65535");
    d.PressEscape();
  });
}

TEST_F(DialogTest, GetDlgItemTextCopiesAtMostSizeMinusOneBytes) {
  Run([](ScriptedDialog& d) {
    SetDlgItemText(d.Handle(), kName, "abcdef");
    char buffer[8] = "xxxxxxx";
    // Size 4 counts the NUL, which leaves three bytes: "abc".
    EXPECT_EQ(GetDlgItemText(d.Handle(), kName, buffer, 4), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GetDlgItemText(d.Handle(), kName, buffer, 8), 6u);
    EXPECT_STREQ(buffer, "abcdef");
    // A two-byte character that does not fit whole stays out.
    SetDlgItemText(d.Handle(), kName, "ab\x82\xa0");
    // Three bytes of room would take "ab" and half of the pair 82 a0, so the copy stops at 2. With
    // size 5 all four bytes fit.
    EXPECT_EQ(GetDlgItemText(d.Handle(), kName, buffer, 4), 2u);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(GetDlgItemText(d.Handle(), kName, buffer, 5), 4u);
    EXPECT_STREQ(buffer, "ab\x82\xa0");
    d.PressEscape();
  });
}

TEST_F(DialogTest, CheckBoxesAndRadioButtonsKeepAndReportTheirState) {
  Run([](ScriptedDialog& d) {
    HWND dialog = d.Handle();
    CheckRadioButton(dialog, kRadioFirst, kRadioLast, kRadioFirst + 1);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioFirst), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadioFirst + 1), BST_CHECKED);
    CheckDlgButton(dialog, kFlag, BST_CHECKED);
    // Drops what came before, so the comparison below sees just the two clicks.
    g_log.commands.clear();
    d.Click(kRadioLast);  // an automatic radio button clears the others of its group
    EXPECT_TRUE(d.IsChecked(kRadioLast));
    EXPECT_FALSE(d.IsChecked(kRadioFirst + 1));
    EXPECT_TRUE(d.IsChecked(kFlag));
    d.Click(kFlag);  // an automatic check box toggles
    EXPECT_FALSE(d.IsChecked(kFlag));
    EXPECT_EQ(g_log.commands, (std::vector<WPARAM>{kRadioLast, kFlag}));  // BN_CLICKED is 0
    d.PressEscape();
  });
}

struct ArrowCase {
  const char* name;
  int from;
  WPARAM key;
  int focus;    // where the focus goes
  int checked;  // the radio button of the group checked after it
};

// The arrow keys stay within the group of the focused button (the group box
// starts it, the next WS_GROUP ends it), going round; an automatic radio
// button moved to is checked. Tab still goes by the tab stops.
TEST_F(DialogTest, ArrowKeysMoveWithinTheGroupAndCheckTheRadioButton) {
  const ArrowCase cases[] = {
      {"DownToTheNext", kRadioFirst, VK_DOWN, kRadioFirst + 1, kRadioFirst + 1},
      {"RightToTheNext", kRadioFirst + 1, VK_RIGHT, kRadioLast, kRadioLast},
      {"DownFromTheLastGoesRound", kRadioLast, VK_DOWN, kRadioFirst, kRadioFirst},
      {"UpFromTheFirstGoesRound", kRadioFirst, VK_UP, kRadioLast, kRadioLast},
      {"LeftToThePrevious", kRadioLast, VK_LEFT, kRadioFirst + 1, kRadioFirst + 1},
      {"TheOnlyButtonOfItsGroupKeepsTheFocus", kFlag, VK_DOWN, kFlag, kRadioFirst},
      {"AnEditKeepsItsArrows", kName, VK_DOWN, kName, kRadioFirst},
  };
  for (const ArrowCase& c : cases) {
    Run([&](ScriptedDialog& d) {
      SCOPED_TRACE(c.name);
      // Each case opens its own dialog with the first radio button checked, so the cases that must
      // not change the group expect kRadioFirst.
      CheckRadioButton(d.Handle(), kRadioFirst, kRadioLast, kRadioFirst);
      SetFocus(d.Control(c.from));
      d.PressKey(c.key);
      EXPECT_EQ(d.FocusId(), c.focus);
      // Checks the whole group, so a second button left checked would show.
      for (int id = kRadioFirst; id <= kRadioLast; ++id) EXPECT_EQ(d.IsChecked(id), id == c.checked) << id;
      d.PressEscape();
    });
  }
  Run([](ScriptedDialog& d) {
    SetFocus(d.Control(kRadioFirst + 1));
    // With the last button disabled, Down from the middle one goes round to the first.
    EnableWindow(d.Control(kRadioLast), FALSE);
    d.PressKey(VK_DOWN);
    EXPECT_EQ(d.FocusId(), kRadioFirst) << "a disabled button is passed over";
    g_log.commands.clear();
    d.PressKey(VK_TAB);
    EXPECT_EQ(d.FocusId(), kFileName) << "Tab leaves the group for the next tab stop";
    d.PressEscape();
  });
  EXPECT_TRUE(desk.Problems().empty());
}

// A radio button with WS_TABSTOP stands for its group: Tab goes to the
// group's checked button, or to the button itself when none is checked.
TEST_F(DialogTest, TabIntoARadioGroupGoesToItsCheckedButton) {
  // 0 is no button's id: CheckRadioButton then clears the range and checks none.
  for (int checked : {kRadioFirst, kRadioFirst + 1, kRadioLast, 0}) {
    SCOPED_TRACE(checked);
    Run([&](ScriptedDialog& d) {
      HWND first = d.Control(kRadioFirst);
      // The template gives the radio buttons no tab stop, so it is added to the live control, and
      // to the first button only. Reaching another button by Tab therefore shows that the group's
      // checked one was looked up.
      SetWindowLong(first, GWL_STYLE, GetWindowLong(first, GWL_STYLE) | WS_TABSTOP);
      CheckRadioButton(d.Handle(), kRadioFirst, kRadioLast, checked);
      SetFocus(d.Control(kFlag));
      d.PressKey(VK_TAB);
      EXPECT_EQ(d.FocusId(), checked ? checked : kRadioFirst);
      // The second Tab has to leave the group from whichever button has the focus.
      d.PressKey(VK_TAB);
      EXPECT_EQ(d.FocusId(), kFileName);
      d.PressEscape();
    });
  }
}

// A press on a window that a modal loop disables brings the innermost open
// dialog or message box to the front; on an enabled window, or with no modal
// loop, nothing happens.
TEST_F(DialogTest, APressOnADisabledWindowActivatesTheInnermostModalWindow) {
  // -1 can never be a count, so a script that did not get as far as the message box fails the
  // checks below.
  int boxActivations = -1;
  int dialogActivationsWithBox = -1;
  Run([&](ScriptedDialog& d) {
    HWND dialog = d.Handle();
    desk.PressWindow(owner);
    EXPECT_EQ(desk.Dialogs().back().activations, 1);
    desk.PressWindow(dialog);
    EXPECT_EQ(desk.Dialogs().back().activations, 1) << "the dialog is enabled";
    // The handler acts as the user while the box is open, and its return value becomes the box's
    // answer. The box disables the dialog and the owner is disabled already, so both presses count
    // for the box: 2 there, while the dialog stays at 1.
    desk.SetMessageBoxHandler([&](const MessageBoxRecord&) {
      InputPressWindow(owner);
      InputPressWindow(dialog);
      return IDOK;
    });
    MessageBox(dialog, "text", "ZUPO", MB_OK);
    boxActivations = desk.MessageBoxes().back().activations;
    dialogActivationsWithBox = desk.Dialogs().back().activations;
    desk.PressWindow(owner);
    EXPECT_EQ(desk.Dialogs().back().activations, 2) << "the box is gone";
    d.PressEscape();
  });
  EXPECT_EQ(boxActivations, 2);
  EXPECT_EQ(dialogActivationsWithBox, 1);
  // No modal loop runs any more, so the count of the closed dialog stays at 2.
  desk.PressWindow(owner);
  EXPECT_EQ(desk.Dialogs().back().activations, 2);
  EXPECT_TRUE(desk.Problems().empty());
}

TEST_F(DialogTest, EditsKeepLetterCaseRulesAndTheTypingLimit) {
  Run([](ScriptedDialog& d) {
    HWND dialog = d.Handle();
    d.Type(kFileName, "C:\\ICO\\MAIL00.ICO");
    EXPECT_EQ(d.Text(kFileName), "c:\\ico\\mail00.ico");
    SetDlgItemText(dialog, kFileName, "\x83\x41POST.ICO");  // a two-byte character whose second byte is "A"
    // Lower-casing byte by byte would turn the second byte 41 into 61 and make another character.
    // The style applies to text set by the program as well as to typed text.
    EXPECT_EQ(d.Text(kFileName), "\x83\x41post.ico");
    // The limit counts bytes: "ab" and a two-byte character need 4, so the typing further down
    // stops after "ab".
    SendDlgItemMessage(dialog, kName, EM_LIMITTEXT, 3, 0);
    d.Type(kName, "abcdef");
    EXPECT_EQ(d.Text(kName), "abc");
    // Type replaces what the edit held; appended to the full "abc" nothing would have gone in.
    d.Type(kName, "ab\x82\xa0");  // the two-byte character does not fit: not split
    EXPECT_EQ(d.Text(kName), "ab");
    // EM_LIMITTEXT holds for typing only: these 18 characters go in despite the limit of 3.
    SetDlgItemText(dialog, kName, "set by the program");
    EXPECT_EQ(d.Text(kName), "set by the program");
    d.Type(kSecret, "Pass Word");
    // ES_PASSWORD does not change the text the edit gives back.
    EXPECT_EQ(d.Text(kSecret), "Pass Word");
    d.PressEscape();
  });
}

TEST_F(DialogTest, EndDialogEndsOnlyItsOwnLoop) {
  HWND outer = nullptr;
  bool outerOpenAfterEnd = false;
  // Both scripts are queued before the first dialog opens, since INNER opens from within TEST's
  // script, and the click on kNested returns only after INNER has ended.
  desk.ExpectDialog("TEST", [&](ScriptedDialog& d) {
    outer = d.Handle();
    d.Click(kNested);
  });
  desk.ExpectDialog("INNER", [&](ScriptedDialog& inner) {
    // The outer loop cannot run while INNER's does, so this sets TEST's result to 5 but the window
    // stays until control is back in its own loop. INNER still ends with its own 10.
    EndDialog(outer, 5);
    inner.Advance(100);
    outerOpenAfterEnd = IsWindow(outer) != FALSE;
    inner.PressEnter();
  });
  EXPECT_EQ(DialogBox(nullptr, "TEST", owner, TestProc), 5);
  EXPECT_TRUE(outerOpenAfterEnd);
  EXPECT_EQ(g_log.innerResult, 10);
  // The records are in order of opening, not of ending: TEST comes first although INNER ended
  // before it.
  ASSERT_EQ(desk.Dialogs().size(), 2u);
  EXPECT_EQ(desk.Dialogs()[1].templateName, "INNER");
  EXPECT_EQ(desk.Dialogs()[1].result, 10);
  EXPECT_EQ(desk.Dialogs()[0].result, 5);
  EXPECT_TRUE(desk.Problems().empty());
}

TEST_F(DialogTest, AMessageBoxOverADialogEndsOnlyItself) {
  int answer = 0;
  const int result = Run([&](ScriptedDialog& d) {
    // The answer must be queued before the box opens. It goes to the caller of MessageBox alone;
    // had it reached TestProc, the dialog would have ended with 2.
    desk.AnswerMessageBoxes({IDCANCEL});
    answer = MessageBox(d.Handle(), "text", "ZUPO", MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_TRUE(IsWindowEnabled(d.Handle()));
    d.PressEnter();
  });
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(result, 1);
}

TEST_F(DialogTest, TheDisabledOwnerTakesNoInput) {
  Run([&](ScriptedDialog& d) {
    desk.ChooseSystemCommand(owner, 4321);
    d.PressEscape();
  });
  // Checked after the dialog is gone, so the command was dropped and not held back until the owner
  // was enabled.
  EXPECT_TRUE(SeenOf(WM_SYSCOMMAND).empty());
  // The same command now arrives, so the empty list above was due to the disabled owner.
  desk.ChooseSystemCommand(owner, 4321);
  ASSERT_EQ(SeenOf(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(SeenOf(WM_SYSCOMMAND)[0].wParam, 4321u);
}

TEST_F(DialogTest, UnknownUnscriptedAndUnexpectedDialogs) {
  // An unknown template gives -1 without opening anything, and that is not noted as a problem.
  EXPECT_EQ(DialogBox(nullptr, "NOSUCH", owner, TestProc), -1);
  // Template names match without regard to case: "test" opens TEST.
  EXPECT_EQ(DialogBox(nullptr, "test", owner, TestProc), 2);  // no action: Escape
  EXPECT_TRUE(desk.Problems().empty());
  // The queued script is for INNER but TEST opens. TEST is ended as if by Escape, the mismatch is
  // noted as one problem, and the script stays in the queue.
  desk.ExpectDialog("INNER", [](ScriptedDialog& d) { d.PressEnter(); });
  EXPECT_EQ(DialogBox(nullptr, "TEST", owner, TestProc), 2);
  EXPECT_EQ(desk.Problems().size(), 1u);
  EXPECT_EQ(desk.PendingDialogActions(), 1u);
}

TEST_F(DialogTest, ADialogLeftOpenByTheScriptIsEnded) {
  // The script returns without ending the dialog, so the desktop ends it with -1 and notes a
  // problem.
  EXPECT_EQ(Run([](ScriptedDialog&) {}), -1);
  EXPECT_EQ(desk.Problems().size(), 1u);
}

TEST_F(DialogTest, TheIconControlSwapsIcons) {
  Run([](ScriptedDialog& d) {
    HICON first = reinterpret_cast<HICON>(std::uintptr_t(0x1000));
    HICON second = reinterpret_cast<HICON>(std::uintptr_t(0x2000));
    // STM_SETICON returns the icon it replaces, so the first call gives 0 and the second gives the
    // first handle. The handles are made up and only compared.
    EXPECT_EQ(SendDlgItemMessage(d.Handle(), kIcon, STM_SETICON, reinterpret_cast<WPARAM>(first), 0), 0);
    EXPECT_EQ(SendDlgItemMessage(d.Handle(), kIcon, STM_SETICON, reinterpret_cast<WPARAM>(second), 0),
              reinterpret_cast<LRESULT>(first));
    d.PressEscape();
  });
}

}  // namespace
