/*
 * Builds a set of icons from numbered files, one icon file or built-in resources, as the source's
 * animation flag and file name decide. The sets and frame indexes are globals shared with the rest
 * of the program; releasing clears the sets but leaves the indexes as they are.
 */
#include "app/icon_sets.h"

#include "app/notifier_window.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/text/byte_strings.h"
#include "settings/text_helpers.h"

OwnedIcon AppIcon;
IconSet ArriveIcons;
IconSet EmptyIcons;
std::uint16_t ArriveFrame = 0;
std::uint16_t EmptyFrame = 0;

namespace {

constexpr char kFirstFrameTail[] = "00.ICO";
constexpr int kFirstFrameTailLength = sizeof kFirstFrameTail - 1;

IconSet LoadFrameFiles(const char* iconFile) {
  char prefix[kIconPrefixSize];
  IconSetPrefix(prefix, iconFile);
  IconSet set;
  for (unsigned frame = 0; frame < kMaxIconFrames; ++frame) {
    // The prefix takes at most 255 characters, and "98.ICO" with its terminator 7 more, so 262 of
    // the 264 bytes are used.
    char name[kIconPrefixSize + 8];
    wsprintf(name, "%s%02u.ICO", prefix, frame);
    HICON icon = ExtractIcon(Instance, name, 0);
    if (!icon) break;
    set.frames.emplace_back(icon);
  }
  return set;
}

IconSet LoadResources(const std::vector<WORD>& ids) {
  IconSet set;
  for (WORD id : ids) set.frames.emplace_back(LoadIcon(Instance, MAKEINTRESOURCE(id)));
  return set;
}

}  // namespace

void ReleaseIconSets() {
  ArriveIcons.frames.clear();
  EmptyIcons.frames.clear();
}

// "mail00.ico" becomes "MAIL00.ICO", then loses its last 6 characters and leaves "MAIL". A name
// without that tail is kept whole, and one over 255 bytes is cut.
void IconSetPrefix(char* prefix, const char* iconFile) {
  lstrcpyn(prefix, iconFile, kIconPrefixSize);
  AnsiUpper(prefix);
  if (CompareTail(prefix, kFirstFrameTail) == 0) {
    prefix[lstrlen(prefix) - kFirstFrameTailLength] = '\0';
  }
}

IconSet LoadIconSet(const IconSetSource& source) {
  const bool hasFile = source.iconFile[0] != '\0';
  if (source.animated) {
    return hasFile ? LoadFrameFiles(source.iconFile) : LoadResources(*source.builtinFrames);
  }
  IconSet single;
  single.frames.emplace_back(hasFile ? ExtractIcon(Instance, source.iconFile, 0)
                                  : LoadIcon(Instance, MAKEINTRESOURCE(source.builtinSingle)));
  return single;
}
