// The icons of the states "mail in the box" and "box empty": files of
// numbered frames, one icon file, or the built-in post-box frames.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/gdi/owned_handles.h"
#include "platform/core/types.h"

struct IconSet {
  std::vector<OwnedIcon> frames;  // at most kMaxIconFrames; a single frame may be null
};

constexpr unsigned kMaxIconFrames = 99;  // frame files 00 to 98
constexpr int kIconPrefixSize = 256;

// APP_ICON: the icon of the not-connected state, and the drag icon.
extern OwnedIcon AppIcon;
extern IconSet ArriveIcons;
extern IconSet EmptyIcons;
extern std::uint16_t ArriveFrame;  // index of the next arrival frame
extern std::uint16_t EmptyFrame;

// Destroys every icon of both sets and empties them.
void ReleaseIconSets();

// The prefix of the frame files named by `iconFile`: the name upper-cased,
// without a final "00.ICO".
void IconSetPrefix(char* prefix, const char* iconFile);

// What a set is built from: the settings group's icon file and animation
// flag, and the built-in frames and single icon to use without a file.
struct IconSetSource {
  const char* iconFile;
  bool animated;
  const std::vector<WORD>* builtinFrames;
  WORD builtinSingle;
};

// Loads the set's icons: frames PREFIX00.ICO, PREFIX01.ICO ... up to the
// first missing one, or the built-in frames, or one icon.
IconSet LoadIconSet(const IconSetSource& source);
