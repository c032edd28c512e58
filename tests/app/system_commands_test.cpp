// The notifier window as start-up creates it: placement, the system menu and
// the program's commands chosen from it.
#include "app/help_file.h"
#include "app_fixture.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "recording_notifier.h"
#include "resources/texts.h"
#include "support/lock_holder.h"

namespace {

namespace t = texts::notifier;

// The window is created directly instead of through RunProgram, so no first check or start-up
// dialog gets in the way. The tests run the message loop themselves, in Choose or with
// RunUntilIdle.
class SystemCommandTest : public AppTest {
 protected:
  void TearDown() override {
    // The window goes before the base class takes down what it was created on. A test may have
    // destroyed it already, hence the question first.
    if (IsWindow(window_)) DestroyWindow(window_);
    AppTest::TearDown();
  }
  // The classes must exist before the window. A test that calls this again first destroys the old
  // window and unregisters both classes, so that registering them can succeed anew.
  void CreateNotifier() {
    ASSERT_NE(RegisterClasses(nullptr), 0);
    window_ = CreateNotifierWindow(nullptr, &check_);
    ASSERT_NE(window_, nullptr);
  }
  void Choose(UINT command) {
    desktop_.ChooseSystemCommand(window_, command);
    // Works off what the command set going, including any dialog or message box, so callers can
    // look at the results right after Choose.
    desktop_.RunUntilIdle();
  }
  // Needs at least one recorded box, since back() has no meaning on an empty list.
  const MessageBoxRecord& LastBox() const { return desktop_.MessageBoxes().back(); }

  HWND window_ = nullptr;
};

// The item is addressed by position because a submenu has no command ID to look it up by. The
// buffer starts empty, so an item without text gives an empty string.
std::string ItemText(HMENU menu, int position) {
  char text[64] = "";
  GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

TEST_F(SystemCommandTest, TheProgramsCommandsFollowTheStandardItems) {
  CreateNotifier();
  HMENU menu = GetSystemMenu(window_, FALSE);
  const int count = GetMenuItemCount(menu);
  ASSERT_GE(count, 6);
  // Counting from the end keeps the test independent of how many standard items come first. With
  // 13 items, first is 7 and the program's own entries are 7 to 12.
  const int first = count - 6;
  const UINT kSeparator = 0xFFFFFFFF;
  EXPECT_EQ(GetMenuItemID(menu, first), kSeparator);
  EXPECT_EQ(GetMenuItemID(menu, first + 1), IDM_RECONNECT);
  EXPECT_EQ(ItemText(menu, first + 1), t::kMenuReconnect);
  EXPECT_EQ(ItemText(menu, first + 2), t::kMenuSettings);
  EXPECT_EQ(GetMenuItemID(menu, first + 3), kSeparator);
  EXPECT_EQ(GetMenuItemID(menu, first + 4), IDM_ABOUT);
  EXPECT_EQ(GetMenuItemID(menu, first + 5), IDM_HELP);
  EXPECT_EQ(ItemText(menu, first + 5), t::kMenuHelp);

  HMENU settings = GetSubMenu(menu, first + 2);
  ASSERT_EQ(GetMenuItemCount(settings), 7);
  const UINT ids[] = {IDM_GENERAL, IDM_ARRIVE, IDM_EMPTY, IDM_POPUP, kSeparator,
                      IDM_SAVESETTINGS, IDM_SAVEPOSITION};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(settings, i), ids[i]) << i;
  EXPECT_EQ(ItemText(settings, 3), t::kMenuPopup);
  EXPECT_EQ(ItemText(settings, 6), t::kMenuSavePosition);
}

TEST_F(SystemCommandTest, TheIconStandsAtTheSavedPosition) {
  struct PositionCase {
    const char* name;
    const char* profile;
    // Only left and top are compared; the two zeros merely fill up the RECT.
    RECT expectedTopLeft;
  };
  // The top that leaves the icon's lower edge 8 pixels above 768, to match the 8 pixels expected
  // on the left.
  const int bottom = 768 - ICON_WINDOW_HEIGHT - 8;
  const PositionCase cases[] = {
      {"saved", "[Icon]\nX=300\nY=200\n", {300, 200, 0, 0}},
      {"saved partly off the left edge", "[Icon]\nX=-5\nY=100\n", {-5, 100, 0, 0}},
      {"never saved: where the desktop puts it", "", {8, bottom, 0, 0}},
  };
  for (const PositionCase& c : cases) {
    // The profile has to be in place before the window is made, because the position is applied at
    // creation.
    PutProfile(c.profile);
    CreateNotifier();
    const WindowState state = desktop_.State(window_);
    EXPECT_TRUE(state.minimized) << c.name;
    EXPECT_EQ(state.rect.left, c.expectedTopLeft.left) << c.name;
    EXPECT_EQ(state.rect.top, c.expectedTopLeft.top) << c.name;
    EXPECT_EQ(state.title, "ZUPO") << c.name;
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(window_);
    UnregisterClass(kNotifierClass, nullptr);
    UnregisterClass("ListWindow", nullptr);
  }
}

TEST_F(SystemCommandTest, SavingSettingsWritesTheProfileAndSaysWhere) {
  CreateNotifier();
  // Changed only in memory, so finding 17 in the file shows that the command wrote the current
  // settings.
  Settings.PollingTime = 17;
  Choose(IDM_SAVESETTINGS);
  EXPECT_NE(ProfileText().find("PollingTime=17"), std::string::npos);
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  char expected[512];
  wsprintf(expected, t::kSettingsSaved, profile_.c_str());
  EXPECT_EQ(LastBox().text, expected);
  EXPECT_EQ(LastBox().caption, "ZUPO");
  EXPECT_EQ(LastBox().style, MB_OK);
  EXPECT_EQ(LastBox().owner, window_);
}

TEST_F(SystemCommandTest, AFailedSaveIsNotReportedAsDone) {
  CreateNotifier();
  // A missing directory makes the write fail for every user, whereas root could still write to a
  // file marked read-only.
  const std::string unwritable = (root_ / "no such dir" / "ZUPO.INI").string();
  lstrcpyn(ProfilePath, unwritable.c_str(), sizeof ProfilePath);
  char expected[512];

  Choose(IDM_SAVESETTINGS);
  wsprintf(expected, t::kSettingsNotSaved, unwritable.c_str());
  EXPECT_EQ(LastBox().text, expected);
  EXPECT_EQ(LastBox().style, MB_OK | MB_ICONEXCLAMATION);

  Choose(IDM_SAVEPOSITION);
  wsprintf(expected, t::kPositionNotSaved, unwritable.c_str());
  EXPECT_EQ(LastBox().text, expected);
}

// Another program in the middle of writing the profile: each save gives up
// after its wait, says so, and writes nothing of what it would have.
TEST_F(SystemCommandTest, ASaveWhileAnotherProgramHoldsTheProfileSaysSoAndWritesNothing) {
  CreateNotifier();
  std::ofstream(profile_) << "[Network]\nHOST=h\n";
  // Held until the test ends, so both the settings save and the position save run into it.
  const LockHolder other(profile_);
  ASSERT_TRUE(other.Holding());
  // Gives the position save something new to write. Without the move, an unchanged file would say
  // less about whether it held back.
  desktop_.DragWindow(window_, 412, 97);
  desktop_.RunUntilIdle();
  char expected[512];

  Choose(IDM_SAVESETTINGS);
  wsprintf(expected, t::kSettingsNotSaved, profile_.c_str());
  EXPECT_EQ(LastBox().text, expected);
  EXPECT_EQ(LastBox().style, MB_OK | MB_ICONEXCLAMATION);

  Choose(IDM_SAVEPOSITION);
  wsprintf(expected, t::kPositionNotSaved, profile_.c_str());
  EXPECT_EQ(LastBox().text, expected);
  EXPECT_EQ(ProfileText(), "[Network]\nHOST=h\n");
}

TEST_F(SystemCommandTest, SavingThePositionWritesTheIconsCorner) {
  CreateNotifier();
  desktop_.DragWindow(window_, 412, 97);
  desktop_.RunUntilIdle();
  Choose(IDM_SAVEPOSITION);
  const std::string profile = ProfileText();
  EXPECT_NE(profile.find("X=412"), std::string::npos) << profile;
  EXPECT_NE(profile.find("Y=97"), std::string::npos) << profile;
  char expected[512];
  wsprintf(expected, t::kPositionSaved, profile_.c_str());
  EXPECT_EQ(LastBox().text, expected);

  DestroyWindow(window_);
  UnregisterClass(kNotifierClass, nullptr);
  UnregisterClass("ListWindow", nullptr);
  // Creating the window a second time shows that X and Y are read back under the same keys they
  // were saved with.
  CreateNotifier();
  EXPECT_EQ(desktop_.State(window_).rect.left, 412) << "the next start places it there";
  EXPECT_EQ(desktop_.State(window_).rect.top, 97);
}

// Two lines name the page; the third says where it is installed.
TEST_F(SystemCommandTest, HelpNamesTheHtmlFileAndWhereItIs) {
  CreateNotifier();
  Choose(IDM_HELP);
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox().caption, t::kHelpCaption);
  EXPECT_EQ(LastBox().style, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(LastBox().text, std::string(t::kHelpText) + "\n" + HelpFilePath());
  EXPECT_NE(LastBox().text.find("\n\"ZUPO.HTM\""), std::string::npos);
  // Only the end of the path is fixed; what comes before it depends on where the program is
  // installed.
  EXPECT_TRUE(HelpFilePath().ends_with("/share/doc/zupo/ZUPO.HTM")) << HelpFilePath();
}

TEST_F(SystemCommandTest, AnAcceptedGeneralDialogIsApplied) {
  CreateNotifier();
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) {
    d.Type(IDC_OFFLINE_CAPTION, "offline %u");
    d.Click(IDC_ALWAYSONTOP);
    d.Click(IDOK);
  });
  Choose(IDM_GENERAL);
  EXPECT_TRUE(desktop_.State(window_).topMost);
  // There is no user name yet, so %u expands to nothing and "offline %u" becomes "offline " with
  // its trailing space kept.
  EXPECT_EQ(desktop_.State(window_).title, "offline ");

  // The box is already checked from the first round, so this click clears it and Escape must
  // discard that. The third round makes the same click and accepts it.
  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) {
    d.Click(IDC_ALWAYSONTOP);
    d.PressEscape();
  });
  Choose(IDM_GENERAL);
  EXPECT_TRUE(desktop_.State(window_).topMost) << "a cancelled dialog applies nothing";

  desktop_.ExpectDialog("SETTING", [](ScriptedDialog& d) {
    d.Click(IDC_ALWAYSONTOP);
    d.Click(IDOK);
  });
  Choose(IDM_GENERAL);
  EXPECT_FALSE(desktop_.State(window_).topMost);
}

TEST_F(SystemCommandTest, TheIconDialogsRestartTheirAnimationEvenWhenCancelled) {
  CreateNotifier();
  // Two different non-zero values show that each dialog resets its own counter and leaves the
  // other one alone.
  ArriveFrame = 5;
  EmptyFrame = 6;
  Choose(IDM_ARRIVE);  // no action: cancelled
  EXPECT_EQ(ArriveFrame, 0);
  EXPECT_EQ(EmptyFrame, 6);
  Choose(IDM_EMPTY);
  EXPECT_EQ(EmptyFrame, 0);
  Choose(IDM_POPUP);
  Choose(IDM_ABOUT);
  std::vector<std::string> opened;
  for (const DialogRecord& dialog : desktop_.Dialogs()) opened.push_back(dialog.templateName);
  EXPECT_EQ(opened, (std::vector<std::string>{"ARRIVE", "EMPTY", "POPUP", "ABOUT"}));
}

// Uses the recording notifier in place of the real window, so that the requests for a check can be
// read back from CheckStarts.
class ReconnectTest : public AppTest {};

TEST_F(ReconnectTest, AsksForThePasswordEvenWhileACheckRuns) {
  HWND window = CreateRecordingNotifier(desktop_, &check_);
  // A check is under way and an error is noted. Neither may hold the command back, and the error
  // has to be cleared by the time the password is asked for.
  check_.state = STATE_CHECKING;
  check_.error = CHECKERR_CONNECT;
  desktop_.ChooseSystemCommand(window, IDM_RECONNECT);
  desktop_.RunUntilIdle();
  ASSERT_EQ(CheckStarts.size(), 1u);
  EXPECT_EQ(CheckStarts[0].message, UINT(PM_ASKPASS));
  EXPECT_EQ(check_.error, CHECKERR_NONE);
  DestroyWindow(window);
  UnregisterClass("RecordingNotifier", nullptr);
}

}  // namespace
