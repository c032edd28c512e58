// The pictures of the icons a window shows, each made once: an animation
// shows the same few frames again and again, and each frame then costs no
// conversion and no allocation.
#pragma once

#include <QPixmap>
#include <QRegion>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/gdi/icon.h"

struct IconPicture {
  IconObject pixels;
  QPixmap pixmap;
  QRegion opaque;  // the pixels that are not transparent, in the icon's own coordinates
  std::uint64_t serial = 0;  // different for every picture made
  std::size_t place = 0;     // where it is kept, below IconPictures::kKept
  const IconObject* source = nullptr;  // the icon it was found for last (its pixels may have changed since)
};

class IconPictures {
 public:
  // The picture of `icon`, null for a null or unknown icon. Icons of the same
  // pixels share one picture. A picture stays where it is until it has been
  // the oldest of kKept others.
  const IconPicture* Of(HICON icon);

  static constexpr std::size_t kKept = 200;  // the frames of two sets of 99, and the still icon

 private:
  std::vector<IconPicture> pictures_;
  std::size_t oldest_ = 0;
  std::size_t last_ = 0;  // the picture given last
  std::uint64_t made_ = 0;
};
