// The layer's own records of classes, windows, timers and the queue.
// Internal to src/platform/core.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/backend/backend.h"
#include "platform/core/window/dialog.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/timer.h"
#include "platform/core/types.h"
#include "platform/core/window/window_info.h"

struct WindowClassRecord {
  std::string name;
  WNDPROC proc = nullptr;
  HICON icon = nullptr;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  bool builtIn = false;
};

using ListBoxData = ListBoxInfo;

struct DialogData {
  DLGPROC proc = nullptr;
  std::string templateName;
  bool ended = false;
  int result = 0;
};

struct WindowObject {
  std::shared_ptr<WindowClassRecord> windowClass;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  LONG_PTR userData = 0;  // GWLP_USERDATA
  RECT rect{};             // restored outer rectangle: screen, or parent client for children
  POINT iconPosition{};    // minimized position
  bool iconPositionSet = false;
  bool shownBefore = false;  // the first show has happened
  int clientWidth = -1;    // the client size last reported by WM_SIZE
  int clientHeight = -1;
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;
  HMENU systemMenu = nullptr;
  // Painting.
  bool needsPaint = false;
  bool needsErase = false;
  RECT update{};
  // Controls.
  int checked = 0;
  HICON icon = nullptr;
  HICON ownIcon = nullptr;  // loaded from the template text, released with the control
  HFONT font = nullptr;
  int editLimit = 0;
  std::unique_ptr<ListBoxData> listBox;
  std::unique_ptr<DialogData> dialog;
  // Lifetime: calls into the procedure in progress, and whether it is gone.
  int busy = 0;
  bool destroying = false;
  bool destroyed = false;
};

struct TimerRecord {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 1;
  TIMERPROC proc = nullptr;
  std::int64_t due = 0;
  std::uint64_t order = 0;
  BOOL (*gate)(HWND) = nullptr;  // while it answers FALSE the timer neither fires nor wakes the loop
  bool resting = false;      // its gate was found shut
};

struct QueueEntry {
  MSG msg{};
  std::function<void()> input;  // user input carried out when taken
};

struct MessageBoxSlot {
  int box = 0;
  bool answered = false;
  int result = 0;
};

// A running modal loop: a dialog's, or a message box's.
struct ModalLoop {
  HWND dialog = nullptr;
  int box = 0;
};

struct WindowLayer {
  std::vector<std::shared_ptr<WindowClassRecord>> classes;
  std::unordered_set<const WindowObject*> live;
  std::vector<std::unique_ptr<WindowObject>> objects;  // creation order
  // Emptied records of freed windows, kept so that their addresses are not
  // handed to new windows while an old handle may still be about.
  std::deque<std::unique_ptr<WindowObject>> tombstones;
  std::vector<HWND> zOrder;                            // top-level windows, top first
  std::deque<QueueEntry> queue;
  // While posted messages keep the queue busy, input and paint are served
  // every kServeInterval ms (backend clock): paint messages go first then.
  std::int64_t lastServed = 0;
  bool servingPaint = false;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<TimerRecord> timers;
  std::uint64_t timerOrder = 0;
  UINT_PTR nextFreeTimerId = 0x7F00;
  HWND focus = nullptr;
  HWND active = nullptr;
  std::vector<HWND> modalDialogs;
  std::vector<MessageBoxSlot> messageBoxes;
  std::vector<ModalLoop> modalLoops;  // innermost last
  int nextMessageBox = 0;
  WindowBackend* backend = nullptr;
};

WindowLayer& Layer();
WindowBackend& Backend();  // stops the program with a message when none is installed
// The live window behind a handle, or null.
WindowObject* Find(HWND window);
// The top-level window a window belongs to.
HWND TopLevelOf(HWND window);
// Frees windows destroyed while their procedures ran, once they returned.
void ReleaseDestroyedWindows();

// Built-in window procedures.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogWindowProc(HWND, UINT, WPARAM, LPARAM);
inline constexpr char DIALOG_CLASS[] = "#32770";

// Shared pieces of the layer.
std::shared_ptr<WindowClassRecord> FindClass(const char* name);
bool TakeMessage(MSG* msg);          // the next message without waiting
std::int64_t NextTimerDue();         // -1 for none
// Runs the nested loop of a dialog or a message box until `done` or a quit
// message (which stays pending); false on quit.
bool RunModalLoop(const ModalLoop& modal, const std::function<bool()>& done);
void PurgeWindowMessages(HWND window);
void QueueInput(std::function<void()> input);  // user input, in order with posted messages
void QueueFront(const MSG& msg);               // a message to be taken next
void QueueKeyDown(HWND target, WPARAM virtualKey);  // WM_KEYDOWN, taken next
bool TakePaintMessage(MSG* msg);
bool TakeTimerMessage(MSG* msg);
// The innermost running dialog that holds `window` (the dialog or a control), or null.
HWND DialogOf(HWND window);
void DialogKey(HWND dialog, HWND target, WPARAM virtualKey);
void KillWindowTimers(HWND window);
void ClickButton(HWND button);       // the user's click: state change, BN_CLICKED
// The control's siblings from the one with WS_GROUP at or before it up to the
// next one with WS_GROUP, in creation order.
std::vector<HWND> ControlGroupOf(HWND control);
void SetEditTextAsTyped(HWND edit, const char* text);
bool AcceptsInput(HWND window);      // enabled, and its top-level window too
void NotifyParent(HWND control, WORD code);
void ForgetFocus(HWND window);
void InvalidateTree(HWND window, bool erase);

// Geometry.
RECT NonClientInsets(const WindowObject& window);  // frame, caption and scroll bar widths
DWORD ScrollBarsShown(const WindowObject& window); // WS_VSCROLL, WS_HSCROLL: the bars on screen
RECT OuterRect(const WindowObject& window);        // screen (parent client for children)
POINT ClientOrigin(const WindowObject& window);    // screen coordinates
void ReportClientSize(HWND window);                // WM_SIZE when the client size changed
void Restack(HWND window, HWND insertAfter);
