#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QStyleFactory>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/core/backend/backend.h"
#include "platform/core/backend/paint_backend.h"
#include "platform/core/backend/shell_backend.h"
#include "platform/qt/key_router.h"
#include "platform/qt/desktop_notifier.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_paint.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/translations.h"

namespace {

// Everything the backend keeps for the run.
struct QtScreen {
  std::unique_ptr<QApplication> application;
  std::unique_ptr<QTranslator> translations;
  std::unique_ptr<KeyRouter> keys;
  std::unique_ptr<QtPaint> paint;
  std::unique_ptr<QtShell> shell;
  std::unique_ptr<QtDesktop> desktop;
};

QtScreen& Screen() {
  // Lives until the process ends: Qt cannot be taken down once static objects
  // are being destroyed, as its own are gone by then.
  static QtScreen* const screen = new QtScreen;
  return *screen;
}

}  // namespace

// Under LeakSanitizer, every program on this backend: what the system
// libraries Qt starts keep until the process ends (fontconfig's caches, D-Bus)
// is theirs, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

using XcbConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Qt stops the program when its platform plugin cannot connect: asked first,
// on a connection of its own; empty when the display does not open. It is
// to stay open until Qt has connected: an X server resets when its last
// client leaves and drops a connection made meanwhile.
XcbConnection OpenDisplay() {
  XcbConnection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
  if (xcb_connection_has_error(connection.get())) connection.reset();
  return connection;
}

}  // namespace

bool InstallQtBackend(int& argc, char** argv) {
  QtScreen& screen = Screen();
  if (screen.application) return true;
  // Windows are placed where the program puts them, which only X11 allows.
  if (!IsSet("DISPLAY")) return false;
  const XcbConnection probe = OpenDisplay();
  if (!probe) return false;
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Painting through shared memory waits for the X server after each paint
  // (a round trip for every frame of an animation); the few small windows
  // here are sent over the connection at no such cost.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  screen.application = std::make_unique<QApplication>(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setFont(DialogFont());
  QApplication::setQuitOnLastWindowClosed(false);
  screen.translations = InstallJapaneseTranslations();
  screen.keys = std::make_unique<KeyRouter>();
  screen.application->installEventFilter(screen.keys.get());
  screen.paint = std::make_unique<QtPaint>();
  screen.shell = std::make_unique<QtShell>();
  screen.desktop = std::make_unique<QtDesktop>();
  SetPaintBackend(screen.paint.get());
  SetShellBackend(screen.shell.get());
  SetWindowBackend(screen.desktop.get());
  return true;
}

MissingScreen WhyNoScreen() {
  if (IsSet("DISPLAY")) return MissingScreen::Unreachable;
  return IsSet("WAYLAND_DISPLAY") ? MissingScreen::WaylandOnly : MissingScreen::NoDisplay;
}

void SayWithoutScreen(const char* text) {
  DesktopNotification notification;
  notification.summary = "ZUPO";
  notification.body = text;
  NotifyWithoutScreen(notification, 1000);
}
