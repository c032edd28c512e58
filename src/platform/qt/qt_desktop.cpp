#include "platform/qt/qt_desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <algorithm>

#include "platform/core/window/input.h"
#include "platform/core/window/menu.h"
#include "platform/core/window/window.h"
#include "platform/qt/desktop_icon_window.h"
#include "platform/qt/make_view.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/system_menu.h"
#include "platform/qt/top_level_view.h"
#include "platform/qt/view_registry.h"
#include "platform/qt/widget_window.h"

namespace {

QtDesktop* installed = nullptr;

QRect ScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

WindowView* ViewOf(HWND window) { return installed ? installed->ViewOf(window) : nullptr; }

QtDesktop::QtDesktop() {
  clock_.start();
  wake_.setTimerType(Qt::PreciseTimer);
  installed = this;
}

QtDesktop::~QtDesktop() {
  menu_.reset();
  views_.clear();
  if (installed == this) installed = nullptr;
}

WindowView* QtDesktop::ViewOf(HWND window) const {
  auto found = views_.find(window);
  return found == views_.end() ? nullptr : found->second.get();
}

std::int64_t QtDesktop::Now() { return clock_.elapsed(); }

// Qt's events are handled here; any of them may have queued input, so the
// layer looks at its queue after every batch, and at the deadline at the latest.
void QtDesktop::WaitForInput(std::int64_t deadline) {
  const std::int64_t left = deadline < 0 ? -1 : deadline - Now();
  if (left == 0 || (deadline >= 0 && left < 0)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } else {
    WakeAfter(left);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The wake-up timer repeats: when the layer's timers keep one period (an
// animation), each wait finds it falling due at the next deadline already
// and leaves it alone, where starting it anew would cost a timer's
// registration with Qt at every frame. It is started again only when it
// would fall due before the deadline or more than a millisecond after it
// (its remaining time is rounded up to whole milliseconds).
void QtDesktop::WakeAfter(std::int64_t left) {
  if (left < 0) {
    wake_.stop();
    return;
  }
  if (wake_.isActive()) {
    const int remaining = wake_.remainingTime();
    if (remaining >= left && remaining <= left + 1) return;
  }
  wake_.start(int(std::min<std::int64_t>(left, INT32_MAX)));
}

// The descriptors join Qt's own wait for the time of this one.
void QtDesktop::WaitForInputOrDescriptors(std::int64_t deadline, const std::vector<DescriptorWait>& descriptors,
                                          int descriptorMs) {
  std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
  for (const DescriptorWait& wait : descriptors) {
    if (wait.fd < 0) {
      descriptorMs = 0;
      continue;
    }
    auto notifier = std::make_unique<QSocketNotifier>(wait.fd, wait.write ? QSocketNotifier::Write
                                                                           : QSocketNotifier::Read);
    QSocketNotifier* raw = notifier.get();
    QObject::connect(raw, &QSocketNotifier::activated, [raw] { raw->setEnabled(false); });
    notifiers.push_back(std::move(notifier));
  }
  const std::int64_t descriptorDeadline = Now() + descriptorMs;
  WaitForInput(deadline < 0 ? descriptorDeadline : std::min(deadline, descriptorDeadline));
}

void QtDesktop::ServeInput() { WaitForInput(Now()); }

void QtDesktop::Wake() { signalWake_.Wake(); }

int QtDesktop::DesktopWidth() { return ScreenGeometry().width(); }
int QtDesktop::DesktopHeight() { return ScreenGeometry().height(); }
int QtDesktop::DialogBaseUnitX() { return DialogBaseUnitXOf(DialogFont()); }
int QtDesktop::DialogBaseUnitY() { return DialogBaseUnitYOf(DialogFont()); }

void QtDesktop::WindowCreated(HWND window) {
  WindowInfo info;
  if (!GetWindowInfo(window, &info)) return;
  WindowView* parent = info.parent ? ViewOf(info.parent) : nullptr;
  if (info.parent && !parent) return;
  std::unique_ptr<WindowView> view = MakeView(window, parent ? parent->ChildHost() : nullptr);
  if (!view) return;
  MarkWidgetWindow(view->Widget(), window);
  WindowView* made = view.get();
  views_[window] = std::move(view);
  made->SyncAll();
}

void QtDesktop::WindowDestroyed(HWND window) {
  if (menuWindow_ == window) {
    menu_.reset();
    menuWindow_ = nullptr;
  }
  views_.erase(window);
}

void QtDesktop::WindowShown(HWND window, bool) {
  WithView(window, [](WindowView& view) { view.SyncShown(); });
}

void QtDesktop::WindowMoved(HWND window) {
  WithView(window, [](WindowView& view) { view.SyncGeometry(); });
}

void QtDesktop::WindowRestacked(HWND window) {
  WithView(window, [](WindowView& view) { view.SyncStacking(); });
}

void QtDesktop::WindowTextChanged(HWND window) {
  WithView(window, [](WindowView& view) { view.SyncText(); });
}

void QtDesktop::WindowStyleChanged(HWND window) {
  WithView(window, [](WindowView& view) {
    view.SyncStyle();
    view.SyncGeometry();
  });
}

void QtDesktop::WindowEnabled(HWND window, bool) {
  WithView(window, [](WindowView& view) { view.SyncEnabled(); });
}

void QtDesktop::ClassIconChanged(HWND window) {
  WithView(window, [](WindowView& view) { view.SyncIcon(); });
}

void QtDesktop::WindowFlashed(HWND window) { ClassIconChanged(window); }

void QtDesktop::ControlStateChanged(HWND window) {
  WithView(window, [](WindowView& view) { view.SyncState(); });
}

void QtDesktop::OpenMessageBox(int box, const MessageBoxRequest& request) {
  messageBoxes_.Open(box, request);
}

void QtDesktop::CloseMessageBox(int box) {
  messageBoxes_.Close(box);
  ReassertDesktopIcons();
}

void QtDesktop::DialogClosed(HWND, int) { ReassertDesktopIcons(); }

void QtDesktop::ReassertDesktopIcons() const {
  for (const auto& [window, view] : views_) {
    auto* top = dynamic_cast<TopLevelView*>(view.get());
    if (top && top->CurrentFace() == TopLevelView::Face::Icon) ReassertDesktopIcon(*top);
  }
}

void QtDesktop::DialogOpened(HWND dialog) {
  if (auto* view = dynamic_cast<TopLevelView*>(ViewOf(dialog))) view->Activate();
}

void QtDesktop::OpenSystemMenu(HWND window, POINT at) {
  auto* view = dynamic_cast<TopLevelView*>(ViewOf(window));
  HMENU menu = GetSystemMenu(window, FALSE);
  if (!view || !menu) return;
  const bool icon = view->CurrentFace() == TopLevelView::Face::Icon;
  // The menu goes when the window goes, or when the next one opens.
  menu_ = BuildSystemMenu(menu, icon, DialogFont(), [window](UINT command) {
    if (command == SC_MOVE) {
      // Once the menu has let go of the mouse.
      QTimer::singleShot(0, [window] {
        if (auto* moving = dynamic_cast<TopLevelView*>(::ViewOf(window))) moving->BeginMenuMove();
      });
      return;
    }
    InputMenuCommand(window, command);
  });
  menuWindow_ = window;
  menu_->popup(QPoint(at.x, at.y));
}
