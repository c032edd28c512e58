#include "dialogs/animation_check.h"

#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"

namespace {

constexpr WORD kSlowestSpeed = 6000;
constexpr char kFirstFrameTail[] = "00.ico";

// Frame files are matched without regard to letter case, so the name is too.
bool NamesFirstFrame(const char* iconFile) {
  const int length = lstrlen(iconFile);
  const int tail = lstrlen(kFirstFrameTail);
  return length >= tail && lstrcmpi(iconFile + length - tail, kFirstFrameTail) == 0;
}

}  // namespace

const char* AnimationWarning(WORD animation, WORD speed, const char* iconFile) {
  if (animation == 0) return nullptr;
  if (speed < 1 || speed > kSlowestSpeed) return texts::dialogs::kWarnSpeed;
  if (iconFile[0] == '\0') return nullptr;
  if (!NamesFirstFrame(iconFile)) return texts::dialogs::kWarnIconName;
  return nullptr;
}
