// The file, font and colour choosers, asked through request records.
#pragma once

#include "platform/core/gdi/gdi.h"
#include "platform/core/types.h"

// File chooser flags.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAME {
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;  // "desc\0pattern\0" pairs ended by an empty text
  DWORD nFilterIndex = 0;             // 1-based; 0 picks the first
  char* lpstrFile = nullptr;          // in: initial name; out: the full path
  DWORD nMaxFile = 0;                 // bytes of lpstrFile, terminator included
  char* lpstrFileTitle = nullptr;     // out: the name without its directory
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;  // null or empty: the current directory
  const char* lpstrTitle = nullptr;       // null: the default title
  DWORD Flags = 0;
  WORD nFileOffset = 0;               // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;            // out: where the extension starts (0: none)
  const char* lpstrDefExt = nullptr;  // added (with a dot) to a name without extension
};

// Non-zero when the user chose a file, whose full path is then in lpstrFile;
// 0 on cancel, and when the path does not fit nMaxFile (lpstrFile unchanged).
BOOL GetOpenFileName(OPENFILENAME* request);

// Font chooser flags.
constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_FIXEDPITCHONLY = 0x00004000;

struct CHOOSEFONT {
  HWND hwndOwner = nullptr;
  LOGFONT* lpLogFont = nullptr;  // in with CF_INITTOLOGFONTSTRUCT; out: the font picked
  int iPointSize = 0;            // out: tenths of a point
  DWORD Flags = 0;
};

// Non-zero when the user picked a font, then written into *lpLogFont
// (lfHeight negative: a character height).
BOOL ChooseFont(CHOOSEFONT* request);

// Colour chooser flags.
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;

constexpr int kCustomColorCount = 16;

struct CHOOSECOLOR {
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;           // in with CC_RGBINIT; out: the colour picked
  COLORREF* lpCustColors = nullptr; // 16 colours, shown and possibly redefined
  DWORD Flags = 0;
};

// Non-zero when the user picked a colour, then in rgbResult.
BOOL ChooseColor(CHOOSECOLOR* request);
