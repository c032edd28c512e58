// Dialog templates: a dialog's frame and its controls as data, registered
// by name and looked up by DialogBox.
//
// Positions and sizes are dialog units of the dialog's font: a horizontal
// unit is a quarter of the font's average character width, a vertical unit
// an eighth of its height. The headless backend uses the "system" font's
// 8 x 16 cell, so one unit is 2 pixels either way.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

constexpr DWORD DS_ABSALIGN = 0x01;
constexpr DWORD DS_SETFONT = 0x40;
constexpr DWORD DS_MODALFRAME = 0x80;

constexpr int ID_NONE = -1;  // a control no code refers to (labels, group boxes)

struct DialogItemTemplate {
  std::string className;  // "STATIC", "EDIT", "BUTTON", "LISTBOX"
  std::string text;       // for an SS_ICON static: the icon resource's name
  int id = ID_NONE;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  DWORD style = 0;  // WS_CHILD | WS_VISIBLE are always added
};

struct DialogTemplate {
  std::string name;  // "SETTING"; looked up without regard to ASCII case
  DWORD style = 0;   // e.g. WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
  int x = 0;         // position on the desktop, dialog units
  int y = 0;
  int cx = 0;        // client size, dialog units
  int cy = 0;
  std::string caption;
  std::string fontFace = "system";
  int fontPointSize = 10;
  std::vector<DialogItemTemplate> items;  // template order, which is the tab order
};

// Adds the template, replacing one of the same name.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
// Null when no template of that name is registered.
const DialogTemplate* FindDialogTemplate(const char* name);

// Converts a rectangle in the dialog's units to pixels (the backend's base
// units; 8 x 16 headless).
BOOL MapDialogRect(HWND dialog, RECT* rect);
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
