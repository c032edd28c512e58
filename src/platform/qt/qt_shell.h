// The shell backend on the screen: the Qt choosers and WAV sounds through ALSA.
#pragma once

#include "platform/core/backend/shell_backend.h"
#include "platform/qt/alsa_player.h"

class QtShell : public ShellBackend {
 public:
  std::optional<std::string> PickOpenFile(const FileChooserRequest& request) override;
  std::optional<LOGFONT> PickFont(const FontChooserRequest& request) override;
  std::optional<ColorChoice> PickColor(const ColorChooserRequest& request) override;

  bool IsSoundPlaying() override { return player_.Playing(); }
  bool PlaySoundFile(const std::string& path, UINT flags) override;
  void StopSound() override { player_.Stop(); }

 private:
  AlsaPlayer player_;
};
