#include "app/termination_signals.h"

#include <csignal>
#include <memory>

#include "platform/core/backend/backend.h"
#include "platform/core/window/messages.h"

namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void NoteSignal(int) { signalled = 1; }

// Forwards everything to the installed backend; only its waits are cut into
// slices, between which a noted signal is turned into WM_CLOSE.
class SignalWatchingBackend : public WindowBackend {
 public:
  SignalWatchingBackend(WindowBackend& inner, HWND window) : inner_(inner), window_(window) {}
  WindowBackend& Inner() { return inner_; }

  void WaitForInput(std::int64_t deadline) override {
    if (CloseOnSignal()) return;
    const std::int64_t slice = inner_.Now() + kSignalWatchSlice;
    inner_.WaitForInput(deadline < 0 || deadline > slice ? slice : deadline);
    CloseOnSignal();
  }

  std::int64_t Now() override { return inner_.Now(); }
  int DesktopWidth() override { return inner_.DesktopWidth(); }
  int DesktopHeight() override { return inner_.DesktopHeight(); }
  int DialogBaseUnitX() override { return inner_.DialogBaseUnitX(); }
  int DialogBaseUnitY() override { return inner_.DialogBaseUnitY(); }
  void WindowCreated(HWND w) override { inner_.WindowCreated(w); }
  void WindowDestroyed(HWND w) override { inner_.WindowDestroyed(w); }
  void WindowShown(HWND w, bool visible) override { inner_.WindowShown(w, visible); }
  void WindowMoved(HWND w) override { inner_.WindowMoved(w); }
  void WindowRestacked(HWND w) override { inner_.WindowRestacked(w); }
  void WindowTextChanged(HWND w) override { inner_.WindowTextChanged(w); }
  void WindowStyleChanged(HWND w) override { inner_.WindowStyleChanged(w); }
  void WindowEnabled(HWND w, bool enabled) override { inner_.WindowEnabled(w, enabled); }
  void ClassIconChanged(HWND w) override { inner_.ClassIconChanged(w); }
  void WindowFlashed(HWND w) override { inner_.WindowFlashed(w); }
  void RepaintRequested(HWND w) override { inner_.RepaintRequested(w); }
  void ControlStateChanged(HWND w) override { inner_.ControlStateChanged(w); }
  void OpenMessageBox(int box, const MessageBoxRequest& request) override {
    inner_.OpenMessageBox(box, request);
  }
  void CloseMessageBox(int box) override { inner_.CloseMessageBox(box); }
  void DialogOpened(HWND w) override { inner_.DialogOpened(w); }
  void DialogClosed(HWND w, int result) override { inner_.DialogClosed(w, result); }
  void OpenSystemMenu(HWND w, POINT at) override { inner_.OpenSystemMenu(w, at); }

 private:
  bool CloseOnSignal() {
    if (!signalled) return false;
    signalled = 0;
    PostMessage(window_, WM_CLOSE, 0, 0);
    return true;
  }

  WindowBackend& inner_;
  HWND window_;
};

std::unique_ptr<SignalWatchingBackend> watcher;

void SetSignalAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void CloseOnTerminationSignals(HWND window) {
  WindowBackend* inner = GetWindowBackend();
  if (!inner || watcher) return;
  signalled = 0;
  watcher = std::make_unique<SignalWatchingBackend>(*inner, window);
  SetWindowBackend(watcher.get());
  SetSignalAction(NoteSignal);
}

void StopWatchingTerminationSignals() {
  if (!watcher) return;
  SetSignalAction(SIG_DFL);
  if (GetWindowBackend() == watcher.get()) SetWindowBackend(&watcher->Inner());
  watcher.reset();
}
