/*
 * Asks the backend for a font and writes the pick into the caller's LOGFONT, with its size in
 * tenths of a point; without a pick the record is unchanged.
 */
#include <cstdlib>

#include "platform/core/shell/choosers.h"
#include "platform/core/backend/shell_backend.h"

namespace {
constexpr int kPixelsPerInch = 96;
constexpr int kTenthsPerInch = 720;
}  // namespace

BOOL ChooseFont(CHOOSEFONT* record) {
  ShellBackend* backend = GetShellBackend();
  if (!record || !record->lpLogFont || !backend) return FALSE;
  FontChooserRequest request;
  request.owner = record->hwndOwner;
  request.flags = record->Flags;
  if (record->Flags & CF_INITTOLOGFONTSTRUCT) {
    request.initial = *record->lpLogFont;
    request.initial.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  std::optional<LOGFONT> picked = backend->PickFont(request);
  if (!picked) return FALSE;
  picked->lfFaceName[LF_FACESIZE - 1] = '\0';
  *record->lpLogFont = *picked;
  // An lfHeight of -16 gives 16 * 720 / 96 = 120, that is 12 points; a fraction is cut off, so -13
  // gives 97.
  record->iPointSize = static_cast<int>(std::labs(picked->lfHeight) * kTenthsPerInch / kPixelsPerInch);
  return TRUE;
}
