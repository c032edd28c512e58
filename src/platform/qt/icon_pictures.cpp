#include "platform/qt/icon_pictures.h"

#include <QBitmap>

#include "platform/qt/qt_icon.h"

const IconPicture* IconPictures::Of(HICON icon) {
  const IconObject* object = IconPixels(icon);
  if (!object) return nullptr;
  // The picture this icon was found at last, whose pixels are compared once;
  // else a search through every picture's pixels.
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i].source == object && pictures_[i].pixels.pixels == object->pixels) return &pictures_[last_ = i];
  }
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    if (pictures_[i].pixels.pixels != object->pixels) continue;
    pictures_[i].source = object;
    return &pictures_[last_ = i];
  }
  IconPicture made{*object, QPixmap::fromImage(ImageOfIcon(*object)), {}, ++made_};
  made.source = object;
  const QBitmap mask = made.pixmap.mask();  // null when every pixel is opaque
  made.opaque = mask.isNull() ? QRegion(made.pixmap.rect()) : QRegion(mask);
  if (pictures_.size() < kKept) {
    pictures_.reserve(kKept);  // pictures never move
    last_ = made.place = pictures_.size();
    return &pictures_.emplace_back(std::move(made));
  }
  // The oldest picture goes, never the one shown now.
  if (oldest_ == last_) oldest_ = (oldest_ + 1) % kKept;
  last_ = oldest_;
  oldest_ = (oldest_ + 1) % kKept;
  made.place = last_;
  pictures_[last_] = std::move(made);
  return &pictures_[last_];
}
