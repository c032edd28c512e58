// The zupo program under Wayland compositors started headless, through their
// Xwayland: where each shows the icon and whether it tiles or frames it, the
// states it keeps once a dialog of the icon came and went, and where the list
// opens. The README's table of desktops comes from these cases; screenshots
// go to $ZUPO_BINARY_DIR/screenshots.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "dovecot_fixture.h"
#include "platform/core/window/window.h"
#include "qt_x_display.h"
#include "sample_mails.h"
#include "saved_login_profile.h"
#include "support/case_name.h"
#include "support/fixture_required.h"
#include "support/temp_directory.h"
#include "support/wait_for.h"
#include "wayland_compositor.h"
#include "x_window_queries.h"
#include "zupo_process.h"

namespace {

constexpr int kIconX = 300;
constexpr int kIconY = 200;
constexpr int kListX = 500;  // [PopUp] from the top left corner
constexpr int kListY = 120;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// Where a window shows: Elsewhere is neither, said with where.
enum class Place { AtItsPlace, Centred, Elsewhere };
enum class Sticky { Yes, No, NoWorkspaces };

struct Desktop {
  const char* name;
  CompositorKind kind;
  bool swayRules;  // the README's rules for the icon and the list in sway's configuration
  Place icon;
  Sticky sticky;
  Place list;
  Place iconOnceItsCaptionGrew;  // wider after a check: moves it again
};

// sway centres every floating window; its rule places the icon.
const Desktop kDesktops[] = {
    {"Weston", CompositorKind::Weston, false, Place::AtItsPlace, Sticky::NoWorkspaces, Place::Elsewhere,
     Place::Elsewhere},
    {"Sway", CompositorKind::Sway, false, Place::Centred, Sticky::No, Place::Centred, Place::Centred},
    {"SwayWithTheRules", CompositorKind::Sway, true, Place::AtItsPlace, Sticky::Yes, Place::AtItsPlace,
     Place::Centred},
    {"Mutter", CompositorKind::Mutter, false, Place::AtItsPlace, Sticky::Yes, Place::AtItsPlace, Place::AtItsPlace},
};

// The rules the README gives: the icon window's left edge is X + 32 - half
// its width (the not-connected caption makes it 134 wide); the list's is
// its placement from the top left corner.
std::string SwayIconRule(int left, int top) {
  return "for_window [class=\"^zupo\" title=\"^ZUPO - \"] \"move position " + std::to_string(left) + " " +
         std::to_string(top) + ", sticky enable\"";
}
std::string SwayListRule(int left, int top) {
  return "for_window [class=\"^zupo\" title=\"^MailList$\"] move position " + std::to_string(left) + " " +
         std::to_string(top);
}

// Asks the window to close, as its title bar's close button does.
void AskToClose(unsigned long window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = xcb_window_t(window);
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  xcb_disconnect(c);
}

class ZupoUnderWayland : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(compositor_.Started(), "no compositor with Xwayland:\n" + compositor_.Failure());
    setenv("XDG_CONFIG_HOME", (temp_ / "config").c_str(), 1);
    if (GetParam().swayRules) {
      ASSERT_TRUE(compositor_.SwayCommand(SwayIconRule(kIconX + ICON_WINDOW_WIDTH / 2 - 134 / 2, kIconY)));
      ASSERT_TRUE(compositor_.SwayCommand(SwayListRule(kListX, kListY)));
    }
  }
  void Start(const std::string& profileText) {
    std::ofstream(temp_ / "ZUPO.INI") << profileText << "[Icon]\nX=" << kIconX << "\nY=" << kIconY << "\n"
                                      << "[PopUp]\nX=" << kListX << "\nY=" << kListY << "\n";
    ASSERT_TRUE(zupo_.Start(temp_ / "ZUPO.INI"));
  }

  // The program's mapped X window with this name; 0 when none comes.
  unsigned long MappedWindow(const std::string& name) {
    const std::string id = zupo_.Window(name);
    if (id.empty()) return 0;
    const unsigned long window = std::stoul(id);
    return WaitFor([window] { return IsViewable(window); }, 10000) ? window : 0;
  }

  // The window as the compositor shows it, waited for until `ready` holds.
  ShownWindow Await(unsigned long window, const std::string& title,
                    const std::function<bool(const ShownWindow&)>& ready) {
    ShownWindow shown;
    WaitFor([&] { return ready(shown = compositor_.Find(window, title)); }, 10000);
    return shown;
  }
  ShownWindow Await(unsigned long window, const std::string& title) {
    return Await(window, title, [](const ShownWindow& shown) { return shown.found; });
  }

  // `placed` tells whether the window is at its place.
  void ExpectAt(Place place, const ShownWindow& shown, bool placed, const std::string& what) {
    const bool centred =
        shown.x == (kScreenWidth - shown.width) / 2 && shown.y == (kScreenHeight - shown.height) / 2;
    const std::string where = what + " at " + std::to_string(shown.x) + "," + std::to_string(shown.y) + ", " +
                              std::to_string(shown.width) + " x " + std::to_string(shown.height);
    EXPECT_EQ(placed, place == Place::AtItsPlace) << where;
    EXPECT_EQ(centred, place == Place::Centred) << where;
  }
  void ExpectIconAt(Place place, const ShownWindow& icon, const std::string& what) {
    // Centred on the icon's slot, as the caption is.
    ExpectAt(place, icon, icon.x + icon.width / 2 == kIconX + ICON_WINDOW_WIDTH / 2 && icon.y == kIconY, what);
  }

  // Placed, neither tiled nor framed, as large as the X window.
  void ExpectIcon(const ShownWindow& icon, unsigned long window, const std::string& when) {
    ASSERT_TRUE(icon.found) << when;
    ExpectIconAt(GetParam().icon, icon, "the icon " + when);
    EXPECT_FALSE(icon.tiled) << when;
    EXPECT_FALSE(icon.decorated) << when;
    const ScreenRect asked = WindowRect(window);
    EXPECT_EQ(icon.width, asked.width) << when;
    EXPECT_EQ(icon.height, asked.height) << when;
  }

  std::filesystem::path Shot(const std::string& what) const {
    return std::filesystem::path(std::getenv("ZUPO_BINARY_DIR")) / "screenshots" /
           ("wayland_" + std::string(GetParam().name) + "_" + what + ".png");
  }

  WaylandCompositor compositor_{GetParam().kind};
  TempDirectory temp_{"wayland-screen"};
  ZupoProcess zupo_;
};

TEST_P(ZupoUnderWayland, TheIconKeepsItsPlaceAndStatesOnceADialogCameAndWent) {
  const std::string title = "ZUPO - not connected";
  Start("[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=1\n");  // no password: its dialog opens
  const unsigned long window = MappedWindow("^" + title + "$");
  ASSERT_NE(window, 0u) << "no icon window";
  const unsigned long dialog = MappedWindow("^\u63a5\u7d9a$");  // 接続
  ASSERT_NE(dialog, 0u) << "no password dialog";
  ExpectIcon(Await(window, title), window, "beside its dialog");
  compositor_.Screenshot(Shot("icon_and_dialog"));

  // Asked again while it stays: under weston a first request is at times
  // left unanswered.
  bool closed = false;
  for (int i = 0; i < 5 && !closed; ++i) {
    AskToClose(dialog);
    closed = WaitFor([dialog] { return !IsViewable(dialog); }, 1000);
  }
  EXPECT_TRUE(closed) << "the dialog closed";
  // The compositor lets go of its picture a moment later.
  EXPECT_TRUE(WaitFor([&] { return !compositor_.Shows(dialog, "\u63a5\u7d9a"); }, 10000))
      << "the compositor shows the closed dialog no more";
  // mutter takes "every workspace" away while a dialog of the icon is open;
  // the program asks for it again.
  const Sticky sticky = GetParam().sticky;
  const ShownWindow icon = Await(window, title, [sticky](const ShownWindow& shown) {
    return shown.found && (sticky == Sticky::NoWorkspaces || shown.sticky == (sticky == Sticky::Yes));
  });
  ExpectIcon(icon, window, "after its dialog closed");
  if (sticky != Sticky::NoWorkspaces) {
    EXPECT_EQ(icon.sticky, sticky == Sticky::Yes) << "on every workspace";
  }
  compositor_.Screenshot(Shot("icon"));
}

TEST_P(ZupoUnderWayland, TheListOfNewMailOpensAtItsPlacement) {
  DovecotFixture server;
  server.AddMessage(SampleMailBytes(SampleMail::EncodedWords));
  server.AddMessage(SampleMailBytes(SampleMail::PlainAscii));
  Start(SavedLoginProfile(server));
  const unsigned long listWindow = MappedWindow("^MailList$");
  ASSERT_NE(listWindow, 0u) << "no list window";
  const ShownWindow list = Await(listWindow, "MailList");
  ASSERT_TRUE(list.found);
  EXPECT_FALSE(list.tiled);
  ExpectAt(GetParam().list, list, list.x == kListX && list.y == kListY, "the list");
  // The check's caption is wider than the one the icon was first shown with.
  const std::string caption = "ZUPO - " + server.User() + "@127.0.0.1 [2\u901a]";  // 通
  const unsigned long iconWindow = MappedWindow("^ZUPO - ");
  ASSERT_NE(iconWindow, 0u);
  const ShownWindow icon = Await(iconWindow, caption);
  ASSERT_TRUE(icon.found);
  ExpectIconAt(GetParam().iconOnceItsCaptionGrew, icon, "the icon with the check's caption");
  compositor_.Screenshot(Shot("list"));
}

INSTANTIATE_TEST_SUITE_P(Compositors, ZupoUnderWayland, testing::ValuesIn(kDesktops), CaseName());

}  // namespace
