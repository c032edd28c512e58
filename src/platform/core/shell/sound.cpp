/*
 * Resolves the requested name to an existing file and hands it to the shell backend, which does
 * the playing and is asked on each call whether a sound is still on.
 */
#include "platform/core/shell/sound.h"

#include "platform/core/store/file_search.h"
#include "platform/core/backend/shell_backend.h"

BOOL sndPlaySound(const char* file, UINT flags) {
  ShellBackend* backend = GetShellBackend();
  if (!backend) return FALSE;
  if (!file) {
    backend->StopSound();
    return TRUE;
  }
  if ((flags & SND_NOSTOP) && backend->IsSoundPlaying()) return FALSE;
  const std::string path = *file ? FindFileIgnoringCase(file) : std::string();
  if (path.empty()) return FALSE;
  // Stopped only once the new file is found, so a missing name leaves the current sound playing.
  if (backend->IsSoundPlaying()) backend->StopSound();
  return backend->PlaySoundFile(path, flags) ? TRUE : FALSE;
}

BOOL IsSoundPlaying() {
  ShellBackend* backend = GetShellBackend();
  return backend && backend->IsSoundPlaying() ? TRUE : FALSE;
}
