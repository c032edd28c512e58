// The six dialogs on the real screen (run under xvfb-run): each opens, is
// saved as a picture under $ZUPO_BINARY_DIR/screenshots, and closes by the
// Escape key typed on the X display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "dialog_openings.h"
#include "qt_x_display.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "platform/core/window/window_info.h"
#include "resources/dialog_templates.h"
#include "settings/settings_io.h"
#include "support/fixture_required.h"

namespace {

LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

// The second test also uses kLookTimer + 1 and kLookTimer + 2 on the same owner window, so ids 5,
// 6 and 7 must stay distinct or a later SetTimer would replace an earlier one.
constexpr UINT_PTR kLookTimer = 5;
// Global because a timer callback takes no user data; a test sets it before it starts the timer
// that reads it.
std::string ShotPath;

// Once the dialog has been on the screen a while: the picture, then Escape.
void LookAndClose(HWND owner, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed, so it goes first; left running, it would fire again into
  // the next dialog.
  KillTimer(owner, id);
  // std::system waits for the command, so the picture is finished before Escape takes the dialog
  // off the screen.
  std::system(("import -window root " + ShotPath).c_str());
  std::system("xdotool key Escape");
}

class DialogsOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(PrivateScreenReady(), "Xvfb did not start");
    // No profile can be read from this path, so ReadSettings yields the defaults; the sample
    // values are filled in after it because it would overwrite them.
    std::snprintf(ProfilePath, sizeof ProfilePath, "/nonexistent/dialogs-screen.ini");
    ReadSettings();
    lstrcpyn(Settings.HOST, "pop.example.jp", kSettingsTextSize);
    lstrcpyn(Settings.USER, "taro", kSettingsTextSize);
    lstrcpyn(Settings.Arrive.IconFile, "/usr/share/zupo/icons/mail00.ico", kSettingsTextSize);
    lstrcpyn(Settings.Arrive.SoundFile, "/usr/share/sounds/chime.wav", kSettingsTextSize);
    lstrcpyn(SavedPassword, "secret", kSettingsTextSize);
    RegisterDialogTemplates();
    WNDCLASS ownerClass;
    ownerClass.lpfnWndProc = OwnerProc;
    ownerClass.lpszClassName = "DialogScreenOwner";
    RegisterClass(&ownerClass);
    owner_ = CreateWindow("DialogScreenOwner", "ZUPO", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                          nullptr, nullptr);
    const char* binary = std::getenv("ZUPO_BINARY_DIR");
    shots_ = std::filesystem::path(binary ? binary : ".") / "screenshots";
    std::filesystem::create_directories(shots_);
  }

  void TearDown() override {
    // TearDown runs even when SetUp stopped early for want of a screen, and owner_ is then still
    // null.
    if (owner_) DestroyWindow(owner_);
  }

  HWND owner_ = nullptr;
  std::filesystem::path shots_;
};

TEST_F(DialogsOnScreen, EachDialogShowsAndClosesByEscape) {
  for (const DialogOpening& o : AllDialogs(owner_)) {
    SCOPED_TRACE(o.name);
    ShotPath = (shots_ / (std::string("dialog_") + o.name + ".png")).string();
    // A picture from an earlier run would satisfy the exists check below by itself.
    std::filesystem::remove(ShotPath);
    // Set before open(), which returns only once the dialog has closed; the callback fires from
    // the dialog's own message loop.
    SetTimer(owner_, kLookTimer, 1200, LookAndClose);
    EXPECT_EQ(o.open(), 0);  // Escape cancels
    EXPECT_TRUE(std::filesystem::exists(ShotPath));
    EXPECT_TRUE(OpenDialogs().empty());
  }
}

}  // namespace

// Clicked with the mouse on the real screen, SSL/TLS moves the port from
// 110 to 995 and plain takes it back.
std::string PortShown[2];
// Aims 6 pixels in from the button's left edge and halfway down, so a button from 40 to 52 is hit
// at 46. The rectangle is relative to the dialog, and xdotool needs screen coordinates.
void ClickSecurity(int id) {
  const HWND dialog = OpenDialogs().back();
  WindowInfo button;
  GetWindowInfo(GetDlgItem(dialog, id), &button);
  POINT point{button.rect.left + 6, (button.rect.top + button.rect.bottom) / 2};
  ClientToScreen(dialog, &point);
  std::system(("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1").c_str());
}
// Reads the edit field and not Settings.Port, which changes only when the dialog is accepted.
void ReadPortAfterClick(int index) {
  char text[16] = "";
  GetDlgItemText(OpenDialogs().back(), IDC_PORT, text, sizeof text);
  PortShown[index] = text;
}
void ClickTls(HWND owner, UINT, UINT_PTR id, DWORD) {
  KillTimer(owner, id);
  ClickSecurity(IDC_SECURITY_TLS);
}
void LookAtTlsPort(HWND owner, UINT, UINT_PTR id, DWORD) {
  KillTimer(owner, id);
  ReadPortAfterClick(0);
  std::system(("import -window root " + ShotPath).c_str());
  // The dialog handles this click only after the callback returns to its loop, so the resulting
  // port is read by the next timer.
  ClickSecurity(IDC_SECURITY_NONE);
}
void LookAtPlainPortAndAccept(HWND owner, UINT, UINT_PTR id, DWORD) {
  KillTimer(owner, id);
  ReadPortAfterClick(1);
  std::system("xdotool key Return");
}

TEST_F(DialogsOnScreen, SecurityButtonsSwitchTheStandardPort) {
  Settings.Port = 110;
  Settings.Security = SECURITY_NONE;
  ShotPath = (shots_ / "dialog_SETTING_tls_port.png").string();
  // The steps are 800 ms apart, which gives the dialog time to handle each click before the port
  // is read: TLS at 1200, 995 read and plain clicked at 2000, 110 read and Return typed at 2800.
  SetTimer(owner_, kLookTimer, 1200, ClickTls);
  SetTimer(owner_, kLookTimer + 1, 2000, LookAtTlsPort);
  SetTimer(owner_, kLookTimer + 2, 2800, LookAtPlainPortAndAccept);
  EXPECT_EQ(GeneralDialog(owner_), 1);
  EXPECT_EQ(PortShown[0], "995");
  EXPECT_EQ(PortShown[1], "110");
  EXPECT_EQ(Settings.Port, 110);
  EXPECT_EQ(Settings.Security, SECURITY_NONE);
}
