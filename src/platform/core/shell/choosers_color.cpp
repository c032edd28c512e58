/*
 * Turns the colour record into a backend request and writes the answer back only when the user
 * picked, so a cancel leaves the record as it was.
 */
#include <algorithm>

#include "platform/core/shell/choosers.h"
#include "platform/core/backend/shell_backend.h"

BOOL ChooseColor(CHOOSECOLOR* record) {
  ShellBackend* backend = GetShellBackend();
  if (!record || !backend) return FALSE;
  ColorChooserRequest request;
  request.owner = record->hwndOwner;
  request.flags = record->Flags;
  if (record->Flags & CC_RGBINIT) request.initial = record->rgbResult;
  if (record->lpCustColors) {
    // Reads kCustomColorCount entries, so the caller's array must hold that many.
    std::copy_n(record->lpCustColors, kCustomColorCount, request.custom.begin());
  }
  std::optional<ColorChoice> picked = backend->PickColor(request);
  if (!picked) return FALSE;
  record->rgbResult = picked->color;
  if (record->lpCustColors) {
    std::copy(picked->custom.begin(), picked->custom.end(), record->lpCustColors);
  }
  return TRUE;
}
