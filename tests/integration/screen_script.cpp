/*
 * Keeps the message loop turning while a test waits, and plays scripted steps from a timer inside
 * whichever loop is running. The pending steps and the running flag are shared by the whole file,
 * so only one Script may exist at a time. The remaining helpers find a view's X window, send input
 * and count dark pixels.
 */
#include "screen_script.h"

#include <QWindow>

#include <memory>

#include "platform/core/window/messages.h"
#include "platform/core/window/timer.h"
#include "platform/qt/view_registry.h"
#include "platform/qt/window_view.h"
#include "qt_x_display.h"

namespace {

void NoOp(HWND, UINT, UINT_PTR, DWORD) {}

std::vector<std::function<bool()>> scriptSteps;
bool scriptRunning = false;  // a step that runs the loop itself is not entered again

void ScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  if (scriptRunning || scriptSteps.empty()) return;
  scriptRunning = true;
  const bool done = scriptSteps.front()();
  scriptRunning = false;
  // Erased only after the step has returned: the flag keeps a nested tick from removing the
  // function while it still runs.
  if (done) scriptSteps.erase(scriptSteps.begin());
}

}  // namespace

bool RunUntil(const std::function<bool()>& done, int ms) {
  const DWORD end = GetTickCount() + DWORD(ms);
  // The timer's messages wake GetMessage, so the condition and the deadline are looked at even
  // when nothing else happens.
  const UINT_PTR tick = SetTimer(nullptr, 0, 20, NoOp);
  bool reached = done();
  while (!reached && GetTickCount() < end) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) break;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    reached = done();
  }
  KillTimer(nullptr, tick);
  return reached;
}

void Settle(int ms) {
  RunUntil([] { return false; }, ms);
}

Script::Script(std::vector<std::function<bool()>> steps) {
  scriptSteps = std::move(steps);
  timer = SetTimer(nullptr, 0, 50, ScriptTick);
}

Script::~Script() {
  KillTimer(nullptr, timer);
  scriptSteps.clear();
}

std::function<bool()> When(std::function<bool()> ready, std::function<void()> act, int ms) {
  // Shared by all copies of the step. The clock starts at the step's first tick, so time spent on
  // earlier steps does not count.
  auto start = std::make_shared<DWORD>(0);
  return [=] {
    if (*start == 0) *start = GetTickCount();
    // After the time-out the step acts even though it is not ready, so the script goes on.
    if (!ready() && GetTickCount() - *start < DWORD(ms)) return false;
    act();
    return true;
  };
}

unsigned long XWindowOf(HWND window) {
  WindowView* view = ViewOf(window);
  // The window's own handle: the widget's id is stale once its window was made anew.
  QWindow* handle = view ? view->Widget()->windowHandle() : nullptr;
  return handle ? static_cast<unsigned long>(handle->winId()) : 0;
}

void Xdotool(const std::string& arguments) { RunCommand("xdotool " + arguments); }

int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  // QRect's bottom and right are inclusive, hence <=; the area must lie within the image.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 100) ++dark;
    }
  }
  return dark;
}
