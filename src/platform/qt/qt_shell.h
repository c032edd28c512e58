// The shell backend on the screen: the Qt choosers, WAV sounds through ALSA
// and notifications through the session bus.
#pragma once

#include "platform/core/backend/shell_backend.h"
#include "platform/qt/alsa_player.h"
#include "platform/qt/desktop_notifier.h"

class QtShell : public ShellBackend {
 public:
  std::optional<std::string> PickOpenFile(const FileChooserRequest& request) override;
  std::optional<LOGFONT> PickFont(const FontChooserRequest& request) override;
  std::optional<ColorChoice> PickColor(const ColorChooserRequest& request) override;

  bool IsSoundPlaying() override { return player_.Playing(); }
  bool PlaySoundFile(const std::string& path, UINT flags) override;
  void StopSound() override { player_.Stop(); }
  void Notify(const DesktopNotification& notification) override { notifier_.Show(notification); }

 private:
  AlsaPlayer player_;
  DesktopNotifier notifier_;
};
