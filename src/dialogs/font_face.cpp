/*
 * Copies a face name into the fixed font field, measuring whole characters first.
 */
#include "dialogs/font_face.h"

#include "platform/core/text/byte_strings.h"

void CopyFontFace(char (&out)[LF_FACESIZE], const char* face) {
  constexpr int kRoom = LF_FACESIZE - 1;
  int kept = 0;
  while (face[kept] != '\0') {
    // A lead byte just before the end counts as one byte, so the scan cannot step over the NUL.
    const int step = IsSjisLeadByte(static_cast<unsigned char>(face[kept])) && face[kept + 1] != '\0' ? 2 : 1;
    if (kept + step > kRoom) break;
    kept += step;
  }
  // The count given to lstrcpyn includes the closing NUL.
  lstrcpyn(out, face, kept + 1);
}
