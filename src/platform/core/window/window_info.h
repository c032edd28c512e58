// Read-only views of the layer's windows for backends and tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

enum class ControlKind { None, PushButton, DefPushButton, CheckBox, RadioButton, GroupBox,
                         Edit, StaticText, StaticIcon, ListBox };

struct WindowInfo {
  std::string className;
  std::string text;         // title, or a control's text
  DWORD style = 0;
  DWORD scrollBars = 0;     // WS_VSCROLL, WS_HSCROLL: the bars shown now
  int id = 0;               // a control's id
  RECT rect{};              // outer rectangle: screen for top-level, parent client for children
  RECT normalRect{};        // the restored rectangle of a minimized window
  bool visible = false;     // its own WS_VISIBLE
  bool minimized = false;
  bool enabled = true;
  bool topMost = false;
  HWND parent = nullptr;
  HWND owner = nullptr;
  HICON classIcon = nullptr;
  ControlKind kind = ControlKind::None;
  int checked = 0;          // buttons
  HICON icon = nullptr;     // icon statics
  bool isDialog = false;
  bool dialogEnded = false;    // EndDialog was called; its loop has not returned yet
  std::string dialogTemplate;  // the template's name for a dialog
};

struct ListBoxInfo {
  std::vector<LPARAM> items;
  int itemHeight = 0;
  int horizontalExtent = 0;
  int horizontalPos = 0;
  int topIndex = 0;
  int selection = -1;
};

// False when the window does not exist.
bool GetWindowInfo(HWND window, WindowInfo* info);
bool GetListBoxInfo(HWND listBox, ListBoxInfo* info);
// The list box's layout without its items, for a view that redraws after
// every added item: the copy of a long list each time would cost its length.
struct ListBoxLayout {
  int itemCount = 0;
  int itemHeight = 0;
  int horizontalExtent = 0;
  int horizontalPos = 0;
  int topIndex = 0;
};
bool GetListBoxLayout(HWND listBox, ListBoxLayout* layout);
// Top-level windows from the top of the z-order down (top-most ones first).
std::vector<HWND> TopLevelWindows();
// Children in creation order.
std::vector<HWND> ChildWindows(HWND parent);
// The dialogs whose modal loops run, outermost first.
std::vector<HWND> OpenDialogs();
