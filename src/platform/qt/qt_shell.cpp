/*
 * Forwards shell requests to the on-screen choosers and the sound player, returning their results
 * unchanged.
 */
#include "platform/qt/qt_shell.h"

#include "platform/core/shell/sound.h"
#include "platform/qt/qt_choosers.h"

std::optional<std::string> QtShell::PickOpenFile(const FileChooserRequest& request) {
  return ChooseFileOnScreen(request);
}

std::optional<LOGFONT> QtShell::PickFont(const FontChooserRequest& request) {
  return ChooseFontOnScreen(request);
}

std::optional<ColorChoice> QtShell::PickColor(const ColorChooserRequest& request) {
  return ChooseColorOnScreen(request);
}

bool QtShell::PlaySoundFile(const std::string& path, UINT flags) {
  // The second argument is true when SND_ASYNC is absent, so flags of 0 pass true.
  return player_.Play(path, (flags & SND_ASYNC) == 0);
}
