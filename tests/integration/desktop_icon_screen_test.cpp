// The zupo program under each X11 window manager on a private Xvfb; the
// fixture and its checks serve the compositors' rows as well. A screenshot
// of each desktop goes to $ZUPO_BINARY_DIR/screenshots/desktop_<row>.png.
#include "desktop_icon_screen.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/window/window.h"
#include "qt_x_display.h"
#include "support/case_name.h"
#include "support/fixture_required.h"
#include "support/wait_for.h"
#include "x_window_queries.h"

namespace {

constexpr int kIconX = 300;
constexpr int kIconY = 200;
// The list: its bottom-right corner 20 and 30 pixels inside the screen's.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr ScreenRect kListPlace{kScreenWidth - 20 - 400, kScreenHeight - 30 - 150, 400, 150};
constexpr int kMessages = 3;

Pop3Session ThreeMessages() {
  Pop3Session session = Pop3Session()
                            .Greeting("+OK ready\r\n")
                            .Expect("USER taro\r\n").Reply("+OK\r\n")
                            .Expect("PASS secret\r\n").Reply("+OK\r\n")
                            .Expect("STAT\r\n").Reply("+OK " + std::to_string(kMessages) + " 0\r\n");
  for (int i = 1; i <= kMessages; ++i) {
    session.Expect("TOP " + std::to_string(i) + " 0\r\n")
        .Reply("+OK\r\nFrom: sender" + std::to_string(i) + "@example.jp\r\nSubject: message " + std::to_string(i) +
               "\r\n\r\n.\r\n");
  }
  return session.Expect("QUIT\r\n").Reply("+OK\r\n");
}

// Every workspace: the sticky state, or (openbox) the workspace number of all.
bool OnEveryWorkspace(unsigned long window) {
  return HasState(window, "_NET_WM_STATE_STICKY") || NetWmDesktop(window) == 0xFFFFFFFFLL;
}

bool KeepsItsStates(unsigned long window) {
  return HasState(window, "_NET_WM_STATE_SKIP_TASKBAR") && HasState(window, "_NET_WM_STATE_SKIP_PAGER");
}

// The first window is stacked under the second.
bool Under(unsigned long lower, unsigned long upper) {
  const std::vector<unsigned long> order = ManagedStacking();
  const auto low = std::find(order.begin(), order.end(), lower);
  const auto high = std::find(order.begin(), order.end(), upper);
  return low != order.end() && high != order.end() && low < high;
}

bool BelowOthers(unsigned long icon, unsigned long other) {
  return HasState(icon, "_NET_WM_STATE_BELOW") && Under(icon, other);
}

std::string Described(unsigned long window) {
  std::string states;
  for (const std::string& state : NetWmStates(window)) states += " " + state;
  std::ostringstream out;
  out << "window " << WindowRect(window) << ", on the screen " << OuterRect(window) << ", desktop "
      << NetWmDesktop(window) << ", states" << states;
  return out.str();
}

}  // namespace

void DesktopIconOnScreen::SetUp() {
  desktop_ = GetParam().start(temp_.path());
  SKIP_OR_FAIL_WITHOUT(desktop_->Ready(), std::string("no ") + GetParam().name);
  server_ = std::make_unique<Pop3ScriptServer>(ThreeMessages());
  // No password known: the password dialog opens first, owned by the icon.
  std::ofstream(temp_ / "ZUPO.INI") << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << server_->Port()
                                    << "\n[Icon]\nX=" << kIconX << "\nY=" << kIconY << "\nAlwaysOnTop=0\n"
                                    << "[PopUp]\npopup=1\nLocateMode=1\nBasePosition=4\nX=-20\nY=-30\n"
                                    << "SizeMode=1\nWidth=" << kListPlace.width << "\nHeight=" << kListPlace.height
                                    << "\nOpenTime=0\nCloseNoMsg=0\n";
  setenv("XDG_CONFIG_HOME", (temp_ / "config").c_str(), 1);
}

TEST_P(DesktopIconOnScreen, IconAndListStandAtTheirPlacesWithTheirStatesAfterADialog) {
  const DesktopRow& row = GetParam();
  ASSERT_TRUE(zupo_.Start(temp_ / "ZUPO.INI"));
  const std::string iconId = zupo_.Window("^ZUPO - ");
  ASSERT_FALSE(iconId.empty()) << "no icon window";
  const unsigned long icon = std::stoul(iconId);

  // The password dialog comes with the keyboard, transient for the icon.
  unsigned long dialog = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        dialog = ActiveWindow();
        return dialog != 0 && dialog != icon && TransientFor(dialog) == icon;
      },
      10000))
      << "active: " << ActiveWindow();
  const std::string whileOpen = Described(icon);
  RunCommand("xdotool type --delay 30 secret");
  RunCommand("xdotool key Return");

  // The check finds the messages and opens the list.
  const std::string listId = zupo_.Window("^MailList$");
  ASSERT_FALSE(listId.empty());
  const unsigned long list = std::stoul(listId);
  EXPECT_TRUE(WaitFor([&] { return IsViewable(list); }, 10000)) << "the list opens after the check";
  EXPECT_FALSE(IsViewable(dialog)) << "the dialog closed";

  // The states come back once the dialog has gone.
  const bool everyWorkspace = WaitFor([&] { return OnEveryWorkspace(icon); }, 3000);
  const bool states = WaitFor([&] { return KeepsItsStates(icon); }, 3000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the list is painted
  Screenshot(std::string("desktop_") + row.name, 0, 0, kScreenWidth, kScreenHeight);
  SCOPED_TRACE("icon: " + Described(icon) + "\nwhile the dialog was open: " + whileOpen +
               "\nlist: " + Described(list));

  // Not framed, not tiled: its size fixed, nothing around it.
  const ScreenRect shown = OuterRect(icon);
  EXPECT_EQ(shown, WindowRect(icon)) << "no frame around the icon";
  EXPECT_TRUE(HasFixedSize(icon));
  EXPECT_EQ(shown.height, ICON_WINDOW_HEIGHT);
  // The caption may be wider than the icon: the window is centred on it.
  const bool iconPlaced = shown.x + shown.width / 2 == kIconX + ICON_WINDOW_WIDTH / 2 && shown.y == kIconY;
  EXPECT_EQ(iconPlaced, row.keepsPlaces) << "the icon at " << kIconX << "," << kIconY;
  EXPECT_EQ(everyWorkspace, row.everyWorkspace);
  EXPECT_EQ(states, row.keepsStates) << "out of task bar and pager";

  const ScreenRect listShown = OuterRect(list);
  EXPECT_EQ(listShown == kListPlace, row.keepsPlaces) << "the list at " << kListPlace;
  EXPECT_EQ(listShown, WindowRect(list)) << "the list draws its own frame";

  // On another workspace the icon is still there.
  if (row.everyWorkspace) {
    RunCommand("xdotool set_num_desktops 2 2>/dev/null");
    ShowDesktop(1);
    EXPECT_TRUE(WaitFor([] { return CurrentDesktop() == 1; }, 2000)) << "no second workspace";
    EXPECT_TRUE(WaitFor([&] { return IsViewable(icon); }, 2000)) << "the icon on the second workspace";
    ShowDesktop(0);
    EXPECT_TRUE(WaitFor([] { return CurrentDesktop() == 0; }, 2000));
  }
  if (!row.keepsStates) return;

  // Another program's window over the icon, in use: the icon stays below it.
  const XProgram cover({"xmessage", "-geometry", "400x200+200+150", "-title", "zupo-cover", "cover"});
  std::string coverId;
  ASSERT_TRUE(WaitFor([&] { return !(coverId = RunCommand("xdotool search --name '^zupo-cover$'")).empty(); }, 5000));
  const unsigned long other = std::stoul(coverId);
  RunCommand("xdotool windowactivate " + std::to_string(other) + " 2>/dev/null");
  EXPECT_TRUE(WaitFor([&] { return BelowOthers(icon, other); }, 3000)) << "below: " << Described(icon);
  // A raise (new mail, here a second start asking for the icon) brings it to
  // the front, out of the layer below, until the user turns to another program.
  zupo_.Signal(SIGUSR1);
  EXPECT_TRUE(WaitFor([&] { return !HasState(icon, "_NET_WM_STATE_BELOW") && Under(other, icon); }, 3000))
      << "raised: " << Described(icon);
  Screenshot(std::string("desktop_") + row.name + "_raised", 0, 0, kScreenWidth, kScreenHeight);
  // The user opens another window over it (a click on the active window
  // raises it under some managers, not under IceWM).
  const XProgram next({"xmessage", "-geometry", "300x150+250+180", "-title", "zupo-next", "next"});
  std::string nextId;
  ASSERT_TRUE(WaitFor([&] { return !(nextId = RunCommand("xdotool search --name '^zupo-next$'")).empty(); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return BelowOthers(icon, std::stoul(nextId)); }, 3000))
      << "below again: " << Described(icon);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopIconOnScreen, testing::ValuesIn(X11WindowManagers()), CaseName());
