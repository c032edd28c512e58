// What a backend implements to show the choosers and to play sounds. The
// request records have been read into plain values here; the answers are
// written back into the records by the layer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/shell/choosers.h"
#include "platform/core/shell/notify.h"
#include "platform/core/types.h"

struct FileFilter {
  std::string description;
  std::string pattern;  // "*.ICO", possibly several separated by ";"
};

struct FileChooserRequest {
  HWND owner = nullptr;
  std::string title;  // empty: the default title
  std::vector<FileFilter> filters;
  std::size_t filterIndex = 0;  // 0-based index of the filter shown first
  std::string initialDir;       // empty: the current directory
  std::string initialName;
  std::string defaultExt;
  DWORD flags = 0;
};

struct FontChooserRequest {
  HWND owner = nullptr;
  LOGFONT initial;  // all zero unless the request carried CF_INITTOLOGFONTSTRUCT
  DWORD flags = 0;
  bool fixedPitchOnly() const { return (flags & CF_FIXEDPITCHONLY) != 0; }
};

struct ColorChooserRequest {
  HWND owner = nullptr;
  COLORREF initial = 0;  // 0 unless the request carried CC_RGBINIT
  std::array<COLORREF, kCustomColorCount> custom{};
  DWORD flags = 0;
  bool fullOpenAllowed() const { return (flags & CC_PREVENTFULLOPEN) == 0; }
};

struct ColorChoice {
  COLORREF color = 0;
  std::array<COLORREF, kCustomColorCount> custom{};  // written back to the record
};

class ShellBackend {
 public:
  virtual ~ShellBackend() = default;

  // Each answers nothing when the user cancels.
  virtual std::optional<std::string> PickOpenFile(const FileChooserRequest& request) = 0;  // full path
  virtual std::optional<LOGFONT> PickFont(const FontChooserRequest& request) = 0;
  virtual std::optional<ColorChoice> PickColor(const ColorChooserRequest& request) = 0;

  virtual bool IsSoundPlaying() = 0;
  virtual bool PlaySoundFile(const std::string& path, UINT flags) = 0;  // true when it started
  virtual void StopSound() = 0;

  // Shows the notification without waiting; by default nowhere.
  virtual void Notify(const DesktopNotification&) {}
};

// Without a backend every chooser cancels and no sound plays.
void SetShellBackend(ShellBackend* backend);
ShellBackend* GetShellBackend();
