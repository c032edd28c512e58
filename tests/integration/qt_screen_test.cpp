// The Qt backend on a real X server (a private Xvfb): the icon window and its
// title, the system menu, a dialog from a template with typing, an owner-drawn
// list of Japanese lines, message boxes and the choosers. Each test leaves a
// screenshot under build/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/backend/backend.h"
#include "platform/core/shell/choosers.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/listbox.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/messagebox.h"
#include "platform/core/gdi/paint.h"
#include "platform/core/window/timer.h"
#include "platform/core/window/window.h"
#include "platform/qt/desktop_icon_window.h"
#include "platform/qt/font_chooser_dialog.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_fonts.h"
#include "platform/core/text/sjis_text.h"
#include "platform/qt/view_registry.h"
#include "platform/qt/window_view.h"
#include "platform/qt/x11_connection.h"
#include "qt_x_display.h"
#include "screen_script.h"
#include "resources/dialog_templates.h"
#include "support/fixture_required.h"

namespace {

// The window layer takes Shift-JIS while this source holds UTF-8. Text that cannot be converted
// becomes a lone question mark.
std::string Sjis(const char* utf8) { return Utf8ToSjis(utf8).value_or("?"); }

std::string Number(int value) { return std::to_string(value); }

// --- The screen, once per test program --------------------------------------

#define REQUIRE_SCREEN() \
  SKIP_OR_FAIL_WITHOUT(PrivateScreenReady(), "no Xvfb")

// The place as the window API reports it. For an icon this is its slot, while QtRectOf gives the
// widget, which a long caption can make wider and move to the left of the slot.
RECT RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

// A window without a view gives an empty rectangle.
QRect QtRectOf(HWND window) {
  WindowView* view = ViewOf(window);
  return view ? view->Widget()->geometry() : QRect();
}

// --- The icon window --------------------------------------------------------

// A red square with a white bar: enough to find on the screen.
const char* const kTestIconXpm[] = {
    "4 4 2 1", "r c #FF0000", "w c #FFFFFF", "rrrr", "wwww", "rrrr", "rrrr",
};

// What IconProc saw. It is kept in a global because a window procedure gets no pointer to the
// test, and MakeIconWindow clears it for every new icon.
struct IconRecord {
  std::vector<WPARAM> commands;
  int queryOpen = 0;
};
IconRecord iconRecord;

LRESULT IconProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Zero refuses the request to open, so the window stays an icon. The count lets a test tell
    // one request from two.
    case WM_QUERYOPEN:
      ++iconRecord.queryOpen;
      return 0;
    case WM_SYSCOMMAND:
      // The system's own commands start at SC_SIZE, so lower values are items that the program
      // added to the menu. They are recorded and still go on to DefWindowProc.
      if (wParam < SC_SIZE) iconRecord.commands.push_back(wParam);
      break;
    case WM_ERASEBKGND:
      // Nonzero says that the background is taken care of, so no default erasing follows.
      return 1;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Ids below SC_SIZE, as IconProc records only those.
constexpr UINT kReconnect = 101;
constexpr UINT kGeneral = 201;
constexpr UINT kAbout = 105;

// Classes go with ResetWindowSystem, so each test registers its own.
void RegisterTestClass(const char* name, WNDPROC proc) {
  WNDCLASS wc;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

// Builds an icon as a program would: created minimized, placed, given its menu items, shown, and
// then given its picture and caption. The size of zero does not matter, as the window is never
// opened.
HWND MakeIconWindow(const std::string& caption, int x, int y) {
  RegisterIconResource("QT_TEST_ICON", kTestIconXpm);
  RegisterTestClass("QtTestIcon", IconProc);
  // Cleared before the window exists, so that messages from its creation and first showing are
  // counted. The double-click test relies on the one WM_QUERYOPEN that arrives there.
  iconRecord = {};
  HWND window = CreateWindow("QtTestIcon", "ZUPO", WS_OVERLAPPEDWINDOW | WS_MINIMIZE, 0, 0, 0, 0,
                             nullptr, nullptr, nullptr, nullptr);
  WINDOWPLACEMENT placement;
  // Without this flag ptMinPosition would be ignored and the icon would not stand at x and y.
  placement.flags = WPF_SETMINPOSITION;
  placement.showCmd = SW_SHOWMINIMIZED;
  placement.ptMinPosition = {x, y};
  SetWindowPlacement(window, &placement);
  HMENU settings = CreatePopupMenu();
  AppendMenu(settings, MF_STRING, kGeneral, Sjis("一般的な設定(&C)").c_str());
  // FALSE asks for the window's own copy of the system menu, which can be added to; TRUE would put
  // the standard menu back.
  HMENU system = GetSystemMenu(window, FALSE);
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  AppendMenu(system, MF_STRING, kReconnect, Sjis("再接続(&L)").c_str());
  AppendMenu(system, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), Sjis("設定(&S)").c_str());
  AppendMenu(system, MF_SEPARATOR, 0, nullptr);
  AppendMenu(system, MF_STRING, kAbout, Sjis("ZUPOについて(&A)").c_str());
  ShowWindow(window, SW_SHOWMINIMIZED);
  // Picture and caption arrive at a window that is already shown, so the view has to follow both
  // changes.
  SetClassWord(window, GCW_HICON, LoadIcon(nullptr, "QT_TEST_ICON"));
  SetWindowText(window, caption.c_str());
  return window;
}

// Null when no popup is open, and also when the open popup is no menu.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Base of the screen tests. Without the private X server a test is skipped or fails in SetUp; with
// it, the window system is reset after every test, so that windows and classes do not reach the
// next one.
class QtScreen : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_SCREEN(); }
  void TearDown() override {
    // TearDown also runs after a SetUp that skipped, and then there is no screen to reset.
    if (PrivateScreenReady()) ResetWindowSystem();
  }
};

TEST_F(QtScreen, IconWindowShowsIconAndCaptionAndCarriesCaptionAsTitle) {
  const std::string caption = Sjis("ZUPO - user@pop.example.jp [3通]");
  HWND icon = MakeIconWindow(caption, 200, 200);
  Settle();

  // The caption was given in Shift-JIS, and the X property has to hold it as UTF-8.
  EXPECT_EQ(WindowProperty(XWindowOf(icon), "_NET_WM_NAME"), "ZUPO - user@pop.example.jp [3通]");
  const RECT r = RectOf(icon);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);

  const QRect shown = QtRectOf(icon);
  // The shot takes 8 px more on every side, so a point of the window lies in it at its own
  // coordinates plus 8.
  const QImage shot(QString::fromStdString(Screenshot("icon", shown.x() - 8, shown.y() - 8,
                                                      shown.width() + 16, shown.height() + 16)));
  ASSERT_FALSE(shot.isNull());
  // The red icon stands centred at the top, the caption under it.
  const int middle = 8 + shown.width() / 2;
  // The icon starts 2 px below the window's top and shows the 4 by 4 picture at 32 px, so a
  // picture row is 8 px high. Icon row 2 falls into the red first row and icon row 10 into the
  // white second one.
  EXPECT_EQ(QColor(shot.pixel(middle, 8 + 2 + 2)), QColor(Qt::red));
  EXPECT_EQ(QColor(shot.pixel(middle, 8 + 2 + 10)), QColor(Qt::white));
  int light = 0;
  for (int x = 8; x < 8 + shown.width(); ++x) {
    // Window rows 36 to 49 hold the caption. Its box, RGB 0, 128, 128, has the grey value 84 and
    // does not count, so what is counted are the light letters.
    for (int y = 8 + 36; y < 8 + 50; ++y) light += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
  }
  EXPECT_GT(light, 20) << "caption text under the icon";
}

// The paints a widget receives, by their rectangles.
class PaintCounter : public QObject {
 public:
  // Watches the widget as an event filter. Qt drops the filter when this object is destroyed, so
  // it may go before the widget does.
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QRect> paints;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) paints.push_back(static_cast<QPaintEvent*>(event)->rect());
    // False passes the event on, so that counting the paints does not prevent them.
    return false;
  }
};

// Paints a square of `rgb` straight onto a window, past Qt: what a redraw of
// that place would cover.
void MarkOnScreen(unsigned long window, const QRect& square, std::uint32_t rgb) {
  xcb_connection_t* c = X11Connection();
  const xcb_gcontext_t gc = xcb_generate_id(c);
  xcb_create_gc(c, gc, xcb_window_t(window), XCB_GC_FOREGROUND, &rgb);
  const xcb_rectangle_t r{std::int16_t(square.x()), std::int16_t(square.y()), std::uint16_t(square.width()),
                          std::uint16_t(square.height())};
  xcb_poly_fill_rectangle(c, xcb_window_t(window), gc, 1, &r);
  xcb_free_gc(c, gc);
  // Without the flush the requests could stay in the connection's buffer, and a screenshot taken
  // by another program would miss the square.
  xcb_flush(c);
}

// An animation frame changes the icon's square alone, and no widget is
// repainted for it; an icon with the same pixels as the one shown (another
// handle of the same resource) draws nothing. Uncovered later, the window
// shows the new frame, not the one Qt painted last.
TEST_F(QtScreen, ANewIconRepaintsOnlyItsSquareAndTheSameImageNothing) {
  HWND icon = MakeIconWindow(Sjis("ZUPO - user@pop.example.jp [3通]"), 200, 200);
  Settle();
  const QRect shown = QtRectOf(icon);
  const auto shoot = [&](const char* name) {
    return QImage(QString::fromStdString(Screenshot(name, shown.x(), shown.y(), shown.width(), shown.height())));
  };
  const QImage before = shoot("icon_before");
  QWidget* widget = ViewOf(icon)->Widget();
  PaintCounter counter(widget);
  // The green square lies on the icon and is unknown to Qt, so a redraw of the icon would wipe it
  // out. As long as it is there, nothing was drawn.
  MarkOnScreen(XWindowOf(icon), QRect(shown.width() / 2 - 4, 20, 8, 8), 0x00FF00);
  Settle(100);
  const QImage marked = shoot("icon_marked");
  const HICON same = LoadIcon(nullptr, "QT_TEST_ICON");
  // Another handle of the same resource: a comparison of handles would see a change here, a
  // comparison of pixels sees none.
  SetClassWord(icon, GCW_HICON, same);
  FlashWindow(icon, FALSE);
  Settle(200);
  EXPECT_TRUE(counter.paints.empty()) << "the same picture again";
  EXPECT_EQ(shoot("icon_same"), marked) << "the same picture draws nothing";

  const HICON other = LoadIcon(nullptr, IDI_APPLICATION);
  SetClassWord(icon, GCW_HICON, other);
  FlashWindow(icon, FALSE);
  Settle(200);
  EXPECT_TRUE(counter.paints.empty()) << "a frame repaints no widget";
  const QImage after = shoot("icon_after");
  ASSERT_FALSE(before.isNull());
  ASSERT_FALSE(after.isNull());
  // Rows 0 to 33 hold the icon and rows from 36 on the caption. The comparison is with the marked
  // shot, so it also fails when nothing at all was drawn.
  EXPECT_NE(marked.copy(0, 0, shown.width(), 34), after.copy(0, 0, shown.width(), 34)) << "the new picture shows";
  EXPECT_EQ(before.copy(0, 36, shown.width(), shown.height() - 36),
            after.copy(0, 36, shown.width(), shown.height() - 36)) << "the caption stays as it was";

  {
    // The cover reaches 4 px beyond the icon on every side and bypasses the window manager, so it
    // lies exactly where it is put. Its end with this block exposes the icon window, which then
    // has to be painted from what was shown last.
    QWidget cover(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    cover.setPalette(QPalette(QColor(0, 0, 255)));
    cover.setAutoFillBackground(true);
    cover.setGeometry(shown.adjusted(-4, -4, 4, 4));
    cover.show();
    Settle(200);
  }
  Settle(200);
  EXPECT_EQ(shoot("icon_uncovered"), after) << "the frame shown, after an exposure too";
  // The class lets go of the handle before the icons are destroyed.
  SetClassWord(icon, GCW_HICON, nullptr);
  DestroyIcon(same);
  DestroyIcon(other);
}

TEST_F(QtScreen, ClickOpensSystemMenuWithMoveCloseAndProgramItems) {
  HWND icon = MakeIconWindow(Sjis("ZUPO - not connected"), 300, 300);
  Settle();
  const QRect shown = QtRectOf(icon);
  // The point 16 px below the top falls on the icon, which takes rows 2 to 33, and not on the
  // caption.
  Xdotool("mousemove " + Number(shown.center().x()) + " " + Number(shown.y() + 16) + " click 1");
  ASSERT_TRUE(RunUntil([] { return OpenMenu() != nullptr; }));
  Settle(200);
  // Asked for again, since the events that ran in Settle may have closed the menu.
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts.join("|").toStdString(),
            "移動(&M)|-|閉じる(&C)|-|再接続(&L)|設定(&S)|-|ZUPOについて(&A)")
      << "standard items that apply, then the program's";
  const QRect area = menu->geometry();
  Screenshot("system_menu", area.x() - 4, area.y() - 4, area.width() + 8, area.height() + 8);

  // The program's own item reaches the window as WM_SYSCOMMAND.
  QAction* reconnect = menu->actions().at(4);
  // actionGeometry is relative to the menu, while the pointer needs screen coordinates.
  const QRect item = menu->actionGeometry(reconnect).translated(area.topLeft());
  Xdotool("mousemove " + Number(item.center().x()) + " " + Number(item.center().y()) + " click 1");
  ASSERT_TRUE(RunUntil([] { return !iconRecord.commands.empty(); }));
  EXPECT_EQ(iconRecord.commands, std::vector<WPARAM>{kReconnect});
  EXPECT_EQ(OpenMenu(), nullptr);
}

TEST_F(QtScreen, DoubleClickAsksToOpenAndTheIconStays) {
  HWND icon = MakeIconWindow(Sjis("ZUPO"), 300, 300);
  Settle();
  EXPECT_EQ(iconRecord.queryOpen, 1) << "the one request the layer makes as the icon first shows";
  const QRect shown = QtRectOf(icon);
  // The two clicks come 60 ms apart, to stay within the double-click interval.
  Xdotool("mousemove " + Number(shown.center().x()) + " " + Number(shown.y() + 16) +
          " click --repeat 2 --delay 60 1");
  ASSERT_TRUE(RunUntil([] { return iconRecord.queryOpen > 1; }));
  // Waits past the double-click interval, so that a menu which a single click opens after a delay
  // would be there by now.
  Settle(QApplication::doubleClickInterval() + 200);
  EXPECT_EQ(iconRecord.queryOpen, 2);
  EXPECT_TRUE(IsIconic(icon));
  EXPECT_EQ(OpenMenu(), nullptr) << "a double click opens no menu";
}

TEST_F(QtScreen, DraggingTheIconMovesIt) {
  HWND icon = MakeIconWindow(Sjis("ZUPO"), 300, 300);
  Settle();
  const QRect shown = QtRectOf(icon);
  const int x = shown.center().x();
  const int y = shown.y() + 16;
  // Moves in two steps with the button held, as a hand would. The pointer goes 80 px right and 50
  // px down in all, which takes the icon from 300, 300 to 380, 350.
  Xdotool("mousemove " + Number(x) + " " + Number(y) + " mousedown 1 mousemove " + Number(x + 40) +
          " " + Number(y + 20) + " mousemove " + Number(x + 80) + " " + Number(y + 50) + " mouseup 1");
  ASSERT_TRUE(RunUntil([icon] { return RectOf(icon).left == 380; }));
  EXPECT_EQ(RectOf(icon).top, 350);
  // A click taken for a single one would open the menu after the double-click interval, so the
  // check waits longer than that.
  Settle(QApplication::doubleClickInterval() + 200);
  EXPECT_EQ(OpenMenu(), nullptr) << "a drag is no click";
}

// --- The icon window as a desktop icon --------------------------------------

std::string XProperty(HWND window, const std::string& property) {
  return RunCommand("xprop -id " + std::to_string(XWindowOf(window)) + " " + property);
}

// The window manager sets WM_STATE, so Normal says both that it manages the window and that the
// window is mapped. A hidden window has lost the property or reads Withdrawn there.
bool ManagedAndMapped(HWND window) {
  return XProperty(window, "WM_STATE").find("Normal") != std::string::npos;
}

TEST_F(QtScreen, TheIconStaysOutOfTaskBarAndPagerAndIsOnEveryWorkspace) {
  ASSERT_TRUE(WindowManagerReady()) << "openbox";
  HWND icon = MakeIconWindow(Sjis("ZUPO"), 200, 200);
  // Shown, hidden and shown again: the hints are there at every mapping.
  for (const char* when : {"first shown", "shown again"}) {
    ASSERT_TRUE(RunUntil([icon] { return ManagedAndMapped(icon); })) << when;
    const std::string state = XProperty(icon, "_NET_WM_STATE");
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << when << ": " << state;
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_PAGER"), std::string::npos) << when << ": " << state;
    // 4294967295 is 0xFFFFFFFF, the value that stands for all desktops in this property.
    EXPECT_NE(XProperty(icon, "_NET_WM_DESKTOP").find("= 4294967295"), std::string::npos)
        << when << ": on every workspace";
    ShowWindow(icon, SW_HIDE);
    // Waits until the manager has seen the window go. Otherwise the second round could read the
    // state left from the first mapping.
    ASSERT_TRUE(RunUntil([icon] { return !ManagedAndMapped(icon); }));
    ShowWindow(icon, SW_SHOWMINIMIZED);
  }
}

// Whether the X server cuts the window to a shape of its own.
bool Shaped(unsigned long window) {
  xcb_connection_t* c = X11Connection();
  // The reply is allocated by xcb and has to be freed with free, hence the deleter. No reply reads
  // as not shaped.
  const std::unique_ptr<xcb_shape_query_extents_reply_t, decltype(&std::free)> extents(
      xcb_shape_query_extents_reply(c, xcb_shape_query_extents(c, xcb_window_t(window)), nullptr), std::free);
  return extents && extents->bounding_shaped;
}

// A desktop with a window manager and a wallpaper of one colour under the
// icon: beside the icon and beside the caption's box the wallpaper shows
// through, with a compositor (the window's own pixels are transparent) and
// without one (the window is shaped, also after the caption grew it).
class IconOverWallpaper : public QtScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(IconOverWallpaper, OnlyTheIconAndItsCaptionBoxCoverIt) {
  const bool composited = GetParam();
  ASSERT_TRUE(WindowManagerReady()) << "openbox";
  std::unique_ptr<XProgram> compositor;
  if (composited) {
    // Started before the icon window is made, so that the window meets the compositor from its
    // creation on. The pointer keeps it running to the end of the test, and it does not reach into
    // the next one.
    compositor = std::make_unique<XProgram>(std::vector<std::string>{"xcompmgr"});
    ASSERT_TRUE(RunUntil(CompositorRuns)) << "xcompmgr";
  }
  const QColor paper(200, 0, 200);
  QWidget wallpaper(nullptr, Qt::FramelessWindowHint);
  wallpaper.setPalette(QPalette(paper));
  wallpaper.setAutoFillBackground(true);
  wallpaper.setGeometry(0, 0, 1024, 768);
  // The desktop's own window: at the bottom, never in the way.
  RunCommand("xprop -id " + std::to_string(wallpaper.winId()) +
             " -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_DESKTOP");
  // Shown only now because a manager reads the window type when the window is mapped. The winId()
  // call before it has already created the X window that carries the property.
  wallpaper.show();
  Settle();
  HWND icon = MakeIconWindow(Sjis("ZUPO"), 200, 200);
  ASSERT_TRUE(RunUntil([icon] { return ManagedAndMapped(icon); }));
  Settle(500);
  const QColor box(0, 128, 128);
  // Asks for the geometry at every shot, as the longer caption widens the window.
  auto shoot = [&](const std::string& name) {
    const QRect shown = QtRectOf(icon);
    return QImage(QString::fromStdString(Screenshot(name, shown.x(), shown.y(), shown.width(), shown.height())));
  };
  const QImage shot = shoot(composited ? "icon_composited" : "icon_shaped");
  ASSERT_FALSE(shot.isNull());
  // At x 2 the window is wider than both the 32 px icon in its middle and the box of the short
  // caption, so the wallpaper has to show at both heights.
  EXPECT_EQ(QColor(shot.pixel(2, 10)), paper) << "beside the icon";
  EXPECT_EQ(QColor(shot.pixel(2, 44)), paper) << "beside the caption box";
  EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, 4)), QColor(Qt::red)) << "the icon";
  // Row 37 is near the top of the caption's box, and the sample expects its plain background
  // there.
  EXPECT_EQ(QColor(shot.pixel(shot.width() / 2 - 16, 37)), box) << "the caption's box";

  SetWindowText(icon, Sjis("ZUPO - taro@pop.example.jp [3通]").c_str());
  Settle(500);
  const QImage wider = shoot(composited ? "icon_composited_long_caption" : "icon_shaped_long_caption");
  ASSERT_GT(wider.width(), shot.width());
  // The caption now sets the window's width. Its box reaches both edges, while the place beside
  // the icon still belongs to the wallpaper.
  EXPECT_EQ(QColor(wider.pixel(2, 10)), paper) << "beside the icon";
  EXPECT_EQ(QColor(wider.pixel(wider.width() / 2, 4)), QColor(Qt::red)) << "the icon, centred";
  EXPECT_EQ(QColor(wider.pixel(2, 37)), box) << "the box from edge to edge";
  EXPECT_EQ(QColor(wider.pixel(wider.width() - 3, 37)), box) << "the box from edge to edge";
  const QWidget* view = ViewOf(icon)->Widget();
  EXPECT_EQ(view->testAttribute(Qt::WA_TranslucentBackground), composited);
  EXPECT_EQ(Shaped(XWindowOf(icon)), !composited) << "shaped only without a compositor";
}

// Runs the test without and with the compositor; the function gives the runs readable names in
// place of an index.
INSTANTIATE_TEST_SUITE_P(Compositor, IconOverWallpaper, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "WithCompositor" : "WithoutOne");
                         });

struct EdgeCase {
  const char* name;
  // Left edge of the 64 px slot in which the 32 px icon is centred. A slot at 950 ends at 1013 and
  // has its icon at 966 to 997.
  int slotLeft;
};

// A long caption stays whole on the desktop, and the icon on its slot,
// whichever edge the icon stands at.
TEST_F(QtScreen, CaptionStaysOnTheDesktopAndTheIconOnItsSlotAtEitherEdge) {
  const EdgeCase cases[] = {{"LeftEdge", 0}, {"RightEdge", 950}, {"Middle", 480}};
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND icon = MakeIconWindow(Sjis("ZUPO - user@pop.example.jp [12通] 接続していません"), c.slotLeft, 100);
    Settle();
    const QRect shown = QtRectOf(icon);
    EXPECT_GE(shown.left(), 0);
    // QRect's right is the last column inside, so 1023 is the edge of a screen 1024 px wide.
    EXPECT_LE(shown.right(), 1023);
    EXPECT_GT(shown.width(), 200) << "the whole caption";
    EXPECT_LE(shown.left(), c.slotLeft);
    // The shot starts at screen column 0 and row 100, so its columns are screen columns. For the
    // slot at 480 the icon takes 496 to 527, and the samples at 498 and 525 lie 2 px inside its
    // two edges.
    const QImage shot(QString::fromStdString(Screenshot(std::string("icon_edge_") + c.name, 0, 100, 1024, 52)));
    ASSERT_FALSE(shot.isNull());
    // The red top quarter of the test icon, 32 px wide in the middle of the 64 px slot.
    const QColor red(shot.pixel(c.slotLeft + 16 + 2, 2 + 4));
    const QColor redRight(shot.pixel(c.slotLeft + 16 + 29, 2 + 4));
    EXPECT_EQ(red, QColor(255, 0, 0));
    EXPECT_EQ(redRight, QColor(255, 0, 0));
    DestroyWindow(icon);
  }
}

// --- Text drawn cell by cell ------------------------------------------------

HFONT cellFont = nullptr;

// Paints two bytes on white, so that every dark pixel in the shot comes from text. The test owns
// the font and has to make it before the window is shown.
LRESULT CellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, cellFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, 8, 4, "A\x82", 2);  // the lead byte of a cut two-byte character
  EndPaint(window, &paint);
  return 0;
}

TEST_F(QtScreen, ALoneByteOfATwoByteCharacterStaysInItsOneCell) {
  RegisterTestClass("QtTestCells", CellProc);
  cellFont = CreateFont(16, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "FixedSys");
  HWND window = CreateWindow("QtTestCells", "cells", WS_POPUP, 200, 200, 80, 24, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNA);
  Settle(400);
  const QImage shot(QString::fromStdString(Screenshot("lone_byte", 200, 200, 80, 24)));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(DarkPixels(shot, QRect(8, 4, 8, 16)), 5) << "the A";
  // The A fills columns 8 to 15 and the lone byte 16 to 23. A byte drawn as a full-width character
  // would reach past column 24.
  EXPECT_EQ(DarkPixels(shot, QRect(24, 0, 56, 24)), 0) << "nothing beyond the lone byte's cell";
  DeleteObject(cellFont);
}

TEST_F(QtScreen, TopMostAndToTheFrontWithoutActivation) {
  HWND icon = MakeIconWindow(Sjis("ZUPO"), 100, 100);
  // The two flags make the zero position and size count for nothing, so just the stacking changes.
  SetWindowPos(icon, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_TRUE(ViewOf(icon)->Widget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  SetWindowPos(icon, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Settle();
  EXPECT_FALSE(ViewOf(icon)->Widget()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(RectOf(icon).left, 100) << "neither moved";
}

// --- A dialog from a template ----------------------------------------------

struct DialogRecord {
  std::string host;
  std::string port;
  int focusAfterTab = 0;
  bool portShowsFiveDigits = false;
};

// Whether the edit shows its whole text: with the cursor at its end the text
// has not scrolled, so the cursor stands the text's width from its start.
bool ShowsWholeText(QLineEdit* edit) {
  // When the text is wider than the field, the edit scrolls to keep the cursor in view. The
  // cursor's end place then lies less than the text's width from its start, and the comparison
  // fails.
  edit->setCursorPosition(int(edit->text().size()));
  const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  edit->setCursorPosition(0);
  const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
  return end - start == edit->fontMetrics().horizontalAdvance(edit->text());
}
DialogRecord dialogRecord;
HWND openDialog = nullptr;

BOOL SettingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // DialogBox does not return while the dialog is open, so the script gets the handle through
      // this global.
      openDialog = dialog;
      SetDlgItemText(dialog, IDC_OFFLINE_CAPTION, "ZUPO - not connected");
      // The highest port number has five digits, which lets the test see whether the field is wide
      // enough.
      SetDlgItemInt(dialog, IDC_PORT, 65535, FALSE);
      SetDlgItemInt(dialog, IDC_POLLINGTIME, 5, FALSE);
      CheckRadioButton(dialog, IDC_SPOOL_JIS, IDC_SPOOL_EUC, IDC_SPOOL_JIS);
      CheckDlgButton(dialog, IDC_ALWAYSONTOP, BST_CHECKED);
      // TRUE leaves the focus to the dialog, which gives it to a control of its own choice. The
      // script types the host name without a click and so relies on this.
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(LPARAM(wParam)) == IDOK || LOWORD(LPARAM(wParam)) == IDCANCEL) {
        char text[256];
        // The texts are copied before EndDialog, as the controls go with the dialog.
        GetDlgItemText(dialog, IDC_HOST, text, sizeof text);
        dialogRecord.host = text;
        GetDlgItemText(dialog, IDC_PORT, text, sizeof text);
        dialogRecord.port = text;
        EndDialog(dialog, LOWORD(LPARAM(wParam)));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// The conditions of the script call this again and again to see whether typed text has arrived.
std::string DialogText(int id) {
  char text[256] = {};
  GetDlgItemText(openDialog, id, text, sizeof text);
  return text;
}

TEST_F(QtScreen, DialogFromTemplateTakesShiftJisTypingAndRefusesWhatItCannotHold) {
  RegisterDialogTemplates();
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  dialogRecord = {};
  openDialog = nullptr;
  QRect shown;
  // Set up before DialogBox, which blocks until the dialog ends. The steps follow one another: a
  // step waits for its condition and then acts, so an action relies on what the one before it
  // caused.
  Script script({
      When([] { return openDialog && ViewOf(openDialog)->Widget()->isActiveWindow(); },
           [] { Xdotool("type --delay 40 'pop.example.jp'"); }),
      // Text that the keyboard cannot type here arrives by pasting it.
      When([] { return DialogText(IDC_HOST) == "pop.example.jp"; },
           [] {
             QGuiApplication::clipboard()->setText("あ");
             Xdotool("key ctrl+v");
           }),
      When([] { return DialogText(IDC_HOST) == Sjis("pop.example.jpあ"); },
           [] {
             // A refused paste changes nothing that a condition could wait for. The next step
             // therefore lets 300 ms pass with a condition that is never true, and the text is
             // compared at the end.
             QGuiApplication::clipboard()->setText("€");
             Xdotool("key ctrl+v");
           }),
      When([] { return false; }, [] {}, 300),
      When([] { return true; },
           [&shown] {
             // Kept for the size check after DialogBox, when the widget is gone.
             shown = ViewOf(openDialog)->Widget()->geometry();
             auto* port = dynamic_cast<QLineEdit*>(ViewOf(GetDlgItem(openDialog, IDC_PORT))->Widget());
             dialogRecord.portShowsFiveDigits = port && port->text() == "65535" && ShowsWholeText(port);
             Screenshot("dialog_setting", shown.x() - 4, shown.y() - 4, shown.width() + 8, shown.height() + 8);
             Xdotool("key Tab");
           }),
      When([] { return GetFocus() == GetDlgItem(openDialog, IDC_PORT); },
           [] {
             // Recorded in the step that follows Tab; a focus elsewhere would leave another id
             // here.
             dialogRecord.focusAfterTab = GetDlgCtrlID(GetFocus());
             Xdotool("type --delay 40 '995'");  // replaces the text Tab selected
           }),
      When([] { return DialogText(IDC_PORT) == "995"; }, [] { Xdotool("key Return"); }),
      When([] { return !IsWindow(openDialog); }, [] {
        // Finds the dialog still open only when the wait ran out. It is then ended with -2, which
        // is no button's id, so the test fails instead of hanging.
        if (IsWindow(openDialog)) EndDialog(openDialog, -2);
      }),
  });
  // Runs its own event loop, in which the steps of the script are carried out.
  const int result = DialogBox(nullptr, "SETTING", owner, SettingProc);
  EXPECT_EQ(result, IDOK) << "Enter presses the default button";
  EXPECT_EQ(dialogRecord.host, Sjis("pop.example.jpあ")) << "€ has no Shift-JIS form and was refused";
  EXPECT_EQ(dialogRecord.focusAfterTab, IDC_PORT);
  EXPECT_EQ(dialogRecord.port, "995");
  EXPECT_TRUE(dialogRecord.portShowsFiveDigits);
  // The client area is the template's size in the dialog font's base units.
  const DialogTemplate* setting = FindDialogTemplate("SETTING");
  // The template counts in dialog units, so its size is converted before it is compared with the
  // pixels of the widget.
  EXPECT_EQ(shown.width(), DialogUnitsToPixelsX(setting->cx));
  EXPECT_EQ(shown.height(), DialogUnitsToPixelsY(setting->cy));
}

// --- An owner-drawn list of Japanese lines ----------------------------------

constexpr int kListId = 201;
HFONT listFont = nullptr;
// The list box holds an index into this vector for every item, and WM_DRAWITEM fetches the text
// here. The lines must therefore stay in place as long as the list can paint.
std::vector<std::string> listLines;

LRESULT ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: {
      const LRESULT hit = DefWindowProc(window, message, wParam, lParam);
      // Calling the client area a caption lets the user drag the window by its free margin. Other
      // answers, such as those for the borders, pass unchanged.
      return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 192));
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_MEASUREITEM:
      // The same 16 px as the font's cell height, so lines neither overlap nor leave gaps.
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
      return 1;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
      // The item's background is filled first, because the text is drawn transparently and would
      // otherwise mix with what was there.
      FillRect(item.hDC, &item.rcItem, brush);
      DeleteObject(brush);
      SelectObject(item.hDC, listFont);
      SetBkMode(item.hDC, TRANSPARENT);
      SetTextColor(item.hDC, RGB(0, 0, 0));
      const std::string& line = listLines[std::size_t(item.itemData)];
      TextOut(item.hDC, item.rcItem.left, item.rcItem.top, line.c_str(), int(line.size()));
      return 1;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Makes a popup with a close button at the top and a list box below it that fills the rest. The
// window procedure needs the font and the lines at the first paint, so both are set before
// anything is created.
HWND MakeListWindow(HWND owner) {
  RegisterTestClass("QtTestList", ListProc);
  listFont = CreateFont(16, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "FixedSys");
  listLines = {Sjis("1 山田太郎     新着メールのお知らせ"), Sjis("2 ｻﾄｳ ﾊﾅｺ      Re: 会議の件"),
               Sjis("3 info@example.jp  ご注文ありがとうございます")};
  HWND list = CreateWindow("QtTestList", "MailList", WS_POPUP | WS_BORDER | WS_THICKFRAME, 300, 250,
                           420, 120, owner, nullptr, nullptr, nullptr);
  RECT client;
  GetClientRect(list, &client);
  CreateWindow("BUTTON", Sjis("閉じる").c_str(), WS_CHILD | WS_VISIBLE, 8, 8, 80, 24, list,
               reinterpret_cast<HMENU>(100), nullptr, nullptr);
  HWND box = CreateWindow("LISTBOX", "",
                          WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT |
                              WS_VSCROLL | WS_HSCROLL,
                          8, 40, client.right - 16, client.bottom - 50, list,
                          reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
  // The index goes where a string pointer would otherwise stand. An owner-drawn list box without
  // LBS_HASSTRINGS stores that value as the item's data and gives it back as itemData.
  for (std::size_t i = 0; i < listLines.size(); ++i) SendMessage(box, LB_ADDSTRING, 0, LPARAM(i));
  // 600 px is more than the window's width of 420, so there is something to scroll sideways.
  SendMessage(box, LB_SETHORIZONTALEXTENT, 600, 0);
  ShowWindow(list, SW_SHOWNA);
  return list;
}

TEST_F(QtScreen, OwnerDrawnListShowsJapaneseLinesInTheRealFixedFont) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  HWND list = MakeListWindow(owner);
  Settle(500);

  HDC dc = GetDC(list);
  SelectObject(dc, listFont);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  ReleaseDC(list, dc);
  EXPECT_EQ(metrics.tmHeight, 16) << "the cell height asked for";
  EXPECT_EQ(metrics.tmAveCharWidth, 8) << "IPAGothic half-width cell";

  const QRect shown = QtRectOf(list);
  EXPECT_EQ(shown, QRect(300, 250, 420, 120));
  EXPECT_FALSE(ViewOf(list)->Widget()->isActiveWindow()) << "shown without activation";
  const QImage shot(QString::fromStdString(Screenshot("owner_drawn_list", shown.x(), shown.y(), shown.width(), shown.height())));
  ASSERT_FALSE(shot.isNull());
  // The yellow margin of the window, the text of the lines in the list box.
  EXPECT_EQ(QColor(shot.pixel(150, 20)), QColor(255, 255, 192));
  RECT item{};
  // Asks for the place of item 0, relative to the list box's client area.
  SendMessage(GetDlgItem(list, kListId), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  POINT origin{};
  ClientToScreen(GetDlgItem(list, kListId), &origin);
  // The line is 35 half-width cells of 8 px long: 2 for the number and space, 8 for the name, 5
  // spaces and 20 for the ten full-width characters. The list box's origin is moved from screen to
  // shot coordinates.
  const QRect firstLine(origin.x - shown.x(), origin.y - shown.y(), 35 * 8, 16);
  EXPECT_GT(DarkPixels(shot, firstLine), 100) << "the first line's text";

  // Both scroll bars, as the list box's style asks, beside and under its client area.
  QWidget* box = ViewOf(GetDlgItem(list, kListId))->Widget();
  const auto bars = box->findChildren<QScrollBar*>();
  ASSERT_EQ(bars.size(), 2);
  RECT client{};
  GetClientRect(GetDlgItem(list, kListId), &client);
  for (QScrollBar* bar : bars) {
    EXPECT_TRUE(bar->isVisible());
    const bool vertical = bar->orientation() == Qt::Vertical;
    // The offset of 1 is the list box's border. A bar is 16 px thick and starts where the client
    // area ends.
    EXPECT_EQ(bar->geometry(), vertical ? QRect(1 + client.right, 1, 16, client.bottom)
                                        : QRect(1, 1 + client.bottom, client.right, 16));
    // Down: three lines of which two fit whole; sideways: the extent 600 less the width.
    EXPECT_EQ(bar->maximum(), vertical ? 3 - client.bottom / 16 : 600 - client.right);
  }
}

TEST_F(QtScreen, PopupMovesWhereItsHitTestAnswersCaptionOnly) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  HWND list = MakeListWindow(owner);
  Settle(300);
  // A line of the list: the list box's own, nothing moves.
  Xdotool("mousemove 400 310 mousedown 1 mousemove 430 330 mousemove 450 340 mouseup 1");
  // No event tells that nothing moved, so a fixed time passes before the check.
  Settle(300);
  EXPECT_EQ(RectOf(list).left, 300);
  // The margin right of the close button: a caption.
  Xdotool("mousemove 450 270 mousedown 1 mousemove 470 280 mousemove 500 300 mouseup 1");
  // The pointer goes from 450, 270 to 500, 300, so the window's corner goes from 300, 250 to 350,
  // 280.
  ASSERT_TRUE(RunUntil([list] { return RectOf(list).left == 350; }));
  EXPECT_EQ(RectOf(list).top, 280);
  // The widget has to agree with the place that the window API reports.
  EXPECT_EQ(QtRectOf(list).topLeft(), QPoint(350, 280));
}

// --- Message boxes and choosers ---------------------------------------------

// The visible top-level Qt dialog of that kind, or null.
template <typename Dialog>
Dialog* OpenChooser() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // A dialog that is closed but not yet deleted is hidden, and so does not count as open.
    if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

TEST_F(QtScreen, MessageBoxShowsPlainTextWithIconAndButtons) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  QString shownText;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  Script script({
      When([] { return OpenChooser<QMessageBox>() && OpenChooser<QMessageBox>()->isActiveWindow(); },
           [&] {
             auto* box = OpenChooser<QMessageBox>();
             // A failed ASSERT leaves this function alone; the message box stays open and the next
             // step closes it.
             ASSERT_NE(box, nullptr);
             // Copied out here, because the box is gone once MessageBox returns.
             shownText = box->text();
             format = box->textFormat();
             icon = box->icon();
             buttons = int(box->buttons().size());
             Settle(200);
             const QRect area = box->frameGeometry();
             Screenshot("message_box", area.x(), area.y(), area.width(), area.height());
             // Escape has to count as Cancel, which the returned IDCANCEL shows.
             Xdotool("key Escape");
           }),
      When([] { return OpenChooser<QMessageBox>() == nullptr; },
           [] {
             // Finds a box only if Escape did not close it. Ending it here lets MessageBox return,
             // so the checks can fail in place of a test that hangs.
             if (QMessageBox* box = OpenChooser<QMessageBox>()) box->done(0);
           }),
  });
  // The tags are in the text on purpose. Read as rich text they would disappear and make the word
  // bold; they have to be shown as they are.
  const int answer = MessageBox(owner, Sjis("<b>サーバ</b>が見つかりません").c_str(), "ZUPO",
                                MB_OKCANCEL | MB_ICONEXCLAMATION);
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(shownText.toStdString(), "<b>サーバ</b>が見つかりません");
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(buttons, 2);
}

// Qt's own texts speak Japanese like the program's: the buttons of a
// question box, for one.
TEST_F(QtScreen, AYesNoQuestionReadsHaiAndIie) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  QStringList buttons;
  Script script({
      When([] { return OpenChooser<QMessageBox>() && OpenChooser<QMessageBox>()->isActiveWindow(); },
           [&] {
             auto* box = OpenChooser<QMessageBox>();
             for (QAbstractButton* button : box->buttons()) buttons << button->text();
             // The order of the buttons depends on the layout, so they are compared sorted.
             buttons.sort();
             Settle(200);
             const QRect area = box->frameGeometry();
             Screenshot("message_box_yes_no", area.x(), area.y(), area.width(), area.height());
             // Clicked through the button itself, so the answer needs neither pointer nor
             // keyboard.
             box->button(QMessageBox::No)->click();
           }),
  });
  const int answer = MessageBox(owner, Sjis("ZUPOを終了しますか?").c_str(), "ZUPO", MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(buttons.join("|").toStdString(), "いいえ(&N)|はい(&Y)");
}

// Reads the rows under the directory shown, from the view that Qt's own dialog names listView.
// Without the view or its model the list is empty, which the script takes as not filled yet.
QStringList ListedFiles(QFileDialog* dialog) {
  QStringList names;
  auto* view = dialog->findChild<QListView*>("listView");
  if (!view || !view->model()) return names;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    names << view->model()->index(row, 0, root).data().toString();
  }
  names.sort();
  return names;
}

TEST_F(QtScreen, FileChooserMatchesTheFilterWithoutRegardToCaseAndAddsTheExtension) {
  // The process id keeps test programs that run at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qt_chooser_" + Number(getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"post00.ico", "MAIL.ICO", "readme.txt"}) std::ofstream(dir / name) << "x";
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);

  // Holds the proposed name on the way in and the chosen path on the way out.
  char file[260] = "post00.ico";
  // The filter is a list of label and pattern, each ended by a zero byte, with one more after the
  // last. The zeros are added as counted strings, because a literal would be cut at the first one.
  const std::string filter = Sjis("ｱｲｺﾝ ﾌｧｲﾙ (*.ICO)") + std::string(1, '\0') + "*.ICO" + std::string(2, '\0');
  // The request holds bare pointers, so these strings are locals that live until the call has
  // returned.
  const std::string initialDir = dir.string();
  OPENFILENAME request;
  request.hwndOwner = owner;
  request.lpstrFilter = filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file;
  request.nMaxFile = sizeof file;
  request.lpstrInitialDir = initialDir.c_str();
  request.lpstrDefExt = "ICO";

  QStringList listed;
  QString shownFilter;
  QString typeLabel;
  bool ownerDisabled = false;
  Script script({
      When([] { return OpenChooser<QFileDialog>() && ListedFiles(OpenChooser<QFileDialog>()).size() >= 2; },
           [&] {
             QFileDialog* dialog = OpenChooser<QFileDialog>();
             // The file model fills in the background, so the step began only once two names were
             // there. A third name would mean that readme.txt passed the filter.
             listed = ListedFiles(dialog);
             shownFilter = dialog->selectedNameFilter();
             // Read while the chooser is open; after the call the owner has to be enabled again.
             ownerDisabled = !IsWindowEnabled(owner);
             if (auto* label = dialog->findChild<QLabel*>("fileTypeLabel")) typeLabel = label->text();
             Settle(300);
             Screenshot("file_chooser", dialog->x(), dialog->y(), dialog->width(), dialog->height());
             // The user types a name without extension and presses Enter.
             auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
             ASSERT_NE(name, nullptr);
             name->setText("newname");
             // accept is a protected member of QFileDialog, so it is called by its name through
             // the meta-object.
             QMetaObject::invokeMethod(dialog, "accept");
           }),
  });
  ASSERT_TRUE(GetOpenFileName(&request));
  EXPECT_EQ(listed.join(",").toStdString(), "MAIL.ICO,post00.ico");
  EXPECT_TRUE(shownFilter.startsWith("ｱｲｺﾝ ﾌｧｲﾙ (*.ICO)")) << shownFilter.toStdString();
  EXPECT_EQ(typeLabel.toStdString(), "ファイルの種類:") << "Qt's own texts in Japanese";
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // The typed newname gets the default extension in the case given in the request, and the
  // directory in front.
  EXPECT_EQ(std::string(file), (dir / "newname.ICO").string());
  std::filesystem::remove_all(dir);
}

TEST_F(QtScreen, FontChooserOffersFixedPitchFontsAndGivesFaceAndCharacterHeight) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  LOGFONT font;
  // A positive height means the cell, a negative one the character without its internal leading.
  // The request goes in with 16 and has to come back negative.
  font.lfHeight = 16;
  std::strcpy(font.lfFaceName, "FixedSys");
  CHOOSEFONT request;
  request.hwndOwner = owner;
  request.lpLogFont = &font;
  // The second flag makes the dialog start from the font passed in, and the third keeps
  // proportional faces out of the list.
  request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
  QStringList offered;
  QString initialFace;
  QString title;
  QStringList labels;
  int chosenPixels = 0;
  Script script({
      When([] { return OpenChooser<FontChooserDialog>() != nullptr; },
           [&] {
             FontChooserDialog* dialog = OpenChooser<FontChooserDialog>();
             ASSERT_NE(dialog, nullptr);
             // The families are the first list widget in the dialog. value(0) gives null when
             // there is none, where an index would go out of range.
             auto* families = dialog->findChildren<QListWidget*>().value(0);
             ASSERT_NE(families, nullptr);
             for (int row = 0; row < families->count(); ++row) offered << families->item(row)->text();
             initialFace = dialog->Family();
             title = dialog->windowTitle();
             for (QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
             for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) labels << button->text();
             Settle(200);
             Screenshot("font_chooser", dialog->x(), dialog->y(), dialog->width(), dialog->height());
             // Taken from the dialog before it closes and compared with the result: a choice of 16
             // px has to come back as -16.
             chosenPixels = dialog->PixelSize();
             dialog->accept();
           }),
  });
  ASSERT_TRUE(ChooseFont(&request));
  EXPECT_TRUE(offered.contains("IPAGothic")) << "the Japanese fixed-pitch face";
  EXPECT_FALSE(offered.contains("IPAPGothic")) << "proportional";
  // Every face on offer is checked, as one proportional font among them would break the flag's
  // promise.
  for (const QString& family : offered) EXPECT_TRUE(IsFixedPitchFamily(family)) << family.toStdString();
  EXPECT_EQ(initialFace.toStdString(), "IPAGothic") << "FixedSys stands for it";
  EXPECT_STREQ(font.lfFaceName, "IPAGothic");
  EXPECT_EQ(font.lfHeight, -chosenPixels) << "a character height";
  EXPECT_EQ(title.toStdString(), "フォント");
  for (const char* text : {"フォント名(&F):", "サイズ(&S):", "OK", "キャンセル"}) {
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text << " in " << labels.join("|").toStdString();
  }
}

TEST_F(QtScreen, ColourChooserStartsAtTheGivenColour) {
  HWND owner = MakeIconWindow(Sjis("ZUPO"), 8, 700);
  // The API expects an array of sixteen colours. All start at zero, so that a change would show at
  // the end.
  COLORREF custom[16] = {};
  CHOOSECOLOR request;
  request.hwndOwner = owner;
  request.rgbResult = RGB(10, 120, 200);
  request.lpCustColors = custom;
  // The first flag makes rgbResult the starting colour; the second keeps the user from defining
  // colours, so the button for that must not show.
  request.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
  QColor initial;
  QStringList shownButtons;
  Script script({
      When([] { return OpenChooser<QColorDialog>() != nullptr; },
           [&] {
             QColorDialog* dialog = OpenChooser<QColorDialog>();
             initial = dialog->currentColor();
             for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
               // Buttons that Qt hides still exist as children, so only the visible ones are
               // listed.
               if (button->isVisible()) shownButtons << button->text();
             }
             // Differs from the starting colour in all three parts, so the result cannot be the
             // request's value left as it was.
             dialog->setCurrentColor(QColor(200, 20, 30));
             dialog->accept();
           }),
  });
  ASSERT_TRUE(ChooseColor(&request));
  EXPECT_EQ(initial, QColor(10, 120, 200));
  EXPECT_TRUE(shownButtons.contains("キャンセル")) << shownButtons.join("|").toStdString();
  EXPECT_FALSE(shownButtons.join("|").contains("カスタム")) << "the custom colours cannot be added to";
  EXPECT_EQ(request.rgbResult, RGB(200, 20, 30));
  for (COLORREF c : custom) EXPECT_EQ(c, 0u) << "custom colours stay as they were";
}

}  // namespace
