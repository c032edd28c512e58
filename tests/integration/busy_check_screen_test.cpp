// The zupo program on a private X server under openbox stays answering while
// a check runs against a server that stalls after the greeting, one that
// answers every line after 2 s, a fast one announcing 200,000 messages, a
// TLS server that never answers the handshake (from the start, and after
// STLS), and a port whose connects never end: it answers a window manager's
// _NET_WM_PING within 0.5 s, paints its icon again after being uncovered,
// opens its menu on a click, and SIGTERM ends it within 0.5 s.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/gdi/icon.h"
#include "pop3_script_server/pop3_script_server.h"
#include "qt_x_display.h"
#include "resources/icons.h"
#include "support/case_name.h"
#include "support/fixture_required.h"
#include "support/loopback_listener.h"
#include "support/temp_directory.h"
#include "zupo_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kIconX = 200;
constexpr int kIconY = 200;
constexpr int kIconTopInWindow = 2;
constexpr int kManyMessages = 200000;
// Under the sanitizers every step of the program runs several times slower,
// and the leak scan at exit adds its own time to the end.
#ifdef __SANITIZE_ADDRESS__
constexpr long kCloseLimitMs = 1500;
constexpr long kEndLimitMs = 3000;
#else
constexpr long kCloseLimitMs = 500;
constexpr long kEndLimitMs = 500;
#endif

std::filesystem::path BinaryDir() {
  if (const char* binary = std::getenv("ZUPO_BINARY_DIR")) return binary;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path();
}

Pop3Session LoggedIn(std::chrono::milliseconds pause) {
  return Pop3Session()
      .Greeting().ReplyAfter(pause, "+OK ready\r\n")
      .Expect("USER taro\r\n").ReplyAfter(pause, "+OK\r\n")
      .Expect("PASS secret\r\n").ReplyAfter(pause, "+OK\r\n");
}

Pop3Session StallsAfterTheGreeting() {
  return Pop3Session().Greeting("+OK ready\r\n").Expect("USER taro\r\n");
}

Pop3Session AnswersEveryLineAfterTwoSeconds() {
  return LoggedIn(2s).Expect("STAT\r\n").ReplyAfter(2s, "+OK 0 0\r\n").Expect("QUIT\r\n").ReplyAfter(2s, "+OK\r\n");
}

Pop3Session ManyMessages() {
  Pop3Session session = LoggedIn(0ms).Expect("STAT\r\n").Reply("+OK " + std::to_string(kManyMessages) + " 0\r\n");
  for (int i = 1; i <= kManyMessages; ++i) {
    session.Expect("TOP " + std::to_string(i) + " 0\r\n")
        .Reply("+OK\r\nFrom: s" + std::to_string(i) + "@example.jp\r\nSubject: " + std::to_string(i) + "\r\n\r\n.\r\n");
  }
  return session.Expect("QUIT\r\n").Reply("+OK\r\n");
}

// Accepts, and answers neither the TLS handshake nor anything after it.
Pop3Session SilentFromTheStart() { return Pop3Session(); }

Pop3Session SilentAfterStls() { return Pop3Session().Greeting("+OK ready\r\n").Expect("STLS\r\n").Reply("+OK\r\n"); }

// A listening socket whose one-place backlog is taken by a connection never
// accepted: on Linux every further connect stays under way (its SYN is
// dropped) until the client gives up.
class PortThatNeverConnects {
 public:
  PortThatNeverConnects() {
    listener_ = ListenOnLoopback(0, &port_);
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(filler_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  ~PortThatNeverConnects() {
    ::close(filler_);
    ::close(listener_);
  }
  PortThatNeverConnects(const PortThatNeverConnects&) = delete;
  PortThatNeverConnects& operator=(const PortThatNeverConnects&) = delete;
  std::uint16_t Port() const { return port_; }

 private:
  int listener_ = -1;
  int filler_ = -1;
  std::uint16_t port_ = 0;
};

struct BusyServer {
  const char* name;
  Pop3Session (*session)();  // null: the port never connects
  int security = 0;          // [Network] Security
};

class BusyCheckOnScreen : public testing::TestWithParam<BusyServer> {
 protected:
  void SetUp() override {
    SKIP_OR_FAIL_WITHOUT(PrivateScreenReady() && WindowManagerReady(), "no Xvfb or openbox");
    std::uint16_t port = 0;
    if (GetParam().session) {
      server_ = std::make_unique<Pop3ScriptServer>(GetParam().session());
      port = server_->Port();
    } else {
      blackHole_.emplace();
      port = blackHole_->Port();
    }
    std::ofstream(root_ / "ZUPO.INI") << "[Network]\nHOST=127.0.0.1\nUSER=taro\nPort=" << port
                                      << "\nSecurity=" << GetParam().security
                                      << "\nPasswordCommand=echo secret\n[Icon]\nX=" << kIconX << "\nY=" << kIconY
                                      << "\n";
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  void Start() { ASSERT_TRUE(zupo_.Start(root_ / "ZUPO.INI")); }

  // The icon window's X id, waited for; empty when none appears.
  std::string IconWindow() { return zupo_.Window("^ZUPO - ", 10000); }

  int VisibleWindows() {
    std::istringstream ids(
        RunCommand("xdotool search --onlyvisible --pid " + std::to_string(zupo_.Pid()) + " 2>/dev/null"));
    int count = 0;
    for (std::string id; std::getline(ids, id);) count += id.empty() ? 0 : 1;
    return count;
  }

  // The longest ping answer in milliseconds over `ms`, -1 when one went
  // unanswered.
  long LongestPing(const std::string& window, int ms) {
    const std::string result = RunCommand((BinaryDir() / "bench" / "bench_ping_probe").string() + " " + window +
                                          " " + std::to_string(ms));
    long pings = 0, unanswered = 0, longest = 0;
    if (std::sscanf(result.c_str(), "pings %ld unanswered %ld longest %ld", &pings, &unanswered, &longest) != 3) {
      ADD_FAILURE() << "probe: " << result;
      return -1;
    }
    EXPECT_GT(pings, 1);
    return unanswered ? -1 : longest;
  }

  // The icon's opaque pixels as the screen shows them, against APP_ICON.
  bool ShowsTheIcon(const std::string& window) {
    const std::string geometry = RunCommand("xdotool getwindowgeometry --shell " + window);
    auto value = [&](const std::string& key) {
      const std::size_t at = geometry.find(key + "=");
      return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + key.size() + 1);
    };
    const int width = value("WIDTH");
    const QImage shot(QString::fromStdString(
        Screenshot(std::string("busy_check_") + GetParam().name, value("X"), value("Y"), width, 52)));
    RegisterProgramIcons();
    HICON appIcon = LoadIcon(nullptr, "APP_ICON");
    const IconObject* expected = IconPixels(appIcon);
    int opaque = 0, same = 0;
    const int iconLeft = (width - ICON_SIZE) / 2;
    for (int y = 0; y < ICON_SIZE && expected && !shot.isNull(); ++y) {
      for (int x = 0; x < ICON_SIZE; ++x) {
        const std::uint32_t argb = expected->pixels[std::size_t(y * ICON_SIZE + x)];
        if ((argb >> 24) != 0xFF) continue;
        ++opaque;
        same += (shot.pixel(iconLeft + x, kIconTopInWindow + y) & 0xFFFFFF) == (argb & 0xFFFFFF) ? 1 : 0;
      }
    }
    DestroyIcon(appIcon);
    return opaque > 200 && same == opaque;
  }

  TempDirectory temp_{"busy-check"};
  const std::filesystem::path root_ = temp_.path();
  std::unique_ptr<Pop3ScriptServer> server_;
  std::optional<PortThatNeverConnects> blackHole_;
  ZupoProcess zupo_;
};

TEST_P(BusyCheckOnScreen, AnswersPaintsOpensItsMenuAndEndsAtOnce) {
  Start();
  const std::string window = IconWindow();
  ASSERT_FALSE(window.empty()) << "no icon window";
  std::this_thread::sleep_for(700ms);  // the check is under way

  const long longest = LongestPing(window, 1000);
  EXPECT_GE(longest, 0) << "a ping went unanswered";
  EXPECT_LE(longest, 500) << "ms to answer a ping";

  // Covered by another window and uncovered, the icon is painted again.
  std::optional<XProgram> cover;
  cover.emplace(std::vector<std::string>{"xmessage", "-geometry", "300x200+" + std::to_string(kIconX - 100) + "+" +
                                              std::to_string(kIconY - 50),
                  "cover"});
  std::this_thread::sleep_for(400ms);
  EXPECT_FALSE(ShowsTheIcon(window)) << "the cover hides the icon";
  cover.reset();
  std::this_thread::sleep_for(400ms);
  EXPECT_TRUE(ShowsTheIcon(window)) << "painted again once uncovered";

  // A click opens the system menu, a new window of the program.
  const int before = VisibleWindows();
  RunCommand("xdotool mousemove " + std::to_string(kIconX + 32) + " " + std::to_string(kIconY + 16) + " click 1");
  bool opened = false;
  for (int i = 0; i < 10 && !opened; ++i) {
    std::this_thread::sleep_for(50ms);
    opened = VisibleWindows() > before;
  }
  EXPECT_TRUE(opened) << "the menu opened within 0.5 s";
  RunCommand("xdotool key Escape");

  // SIGTERM closes the icon at once and the program ends.
  const Clock::time_point signalled = Clock::now();
  zupo_.Signal(SIGTERM);
  while (!RunCommand("xdotool search --all --pid " + std::to_string(zupo_.Pid()) + " --name '^ZUPO - ' 2>/dev/null")
              .empty() &&
         Clock::now() - signalled < 5s) {
    std::this_thread::sleep_for(5ms);
  }
  const auto closed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count();
  const int status = zupo_.WaitForExit(10000);
  const auto ended = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - signalled).count();
  EXPECT_LE(closed, kCloseLimitMs) << "ms from SIGTERM to the icon's close";
  EXPECT_LE(ended, kEndLimitMs) << "ms from SIGTERM to the end";
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, BusyCheckOnScreen,
                         testing::Values(BusyServer{"StallsAfterTheGreeting", StallsAfterTheGreeting},
                                         BusyServer{"AnswersEveryLineAfterTwoSeconds", AnswersEveryLineAfterTwoSeconds},
                                         BusyServer{"ManyMessages", ManyMessages},
                                         BusyServer{"TlsHandshakeNeverAnswered", SilentFromTheStart, 2},
                                         BusyServer{"StlsHandshakeNeverAnswered", SilentAfterStls, 1},
                                         BusyServer{"ConnectNeverEnds", nullptr}),
                         CaseName());

}  // namespace
