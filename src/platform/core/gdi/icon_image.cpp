/*
 * Scales decoded pictures to icon size and owns the live icons in a map keyed by each icon's
 * address. That address is the handle, so a look-up only compares pointers and never reads through
 * an unknown one.
 */
#include "platform/core/gdi/internal/icon_image.h"

#include <memory>
#include <unordered_map>

namespace {

// Never destroyed: owners with static storage give their icons back while
// the program exits, after function-local statics are gone.
std::unordered_map<const IconObject*, std::unique_ptr<IconObject>>& LiveIcons() {
  static auto* icons = new std::unordered_map<const IconObject*, std::unique_ptr<IconObject>>;
  return *icons;
}

}  // namespace

IconObject ScaleToIcon(const ArgbImage& image) {
  IconObject icon;
  for (int y = 0; y < ICON_SIZE; ++y) {
    // Integer division picks the source row and stays below the height: with 48 rows, y = 31 gives
    // 31 * 48 / 32 = 46.
    const int sourceY = y * image.height / ICON_SIZE;
    for (int x = 0; x < ICON_SIZE; ++x) {
      const int sourceX = x * image.width / ICON_SIZE;
      icon.pixels[static_cast<std::size_t>(y * ICON_SIZE + x)] =
          image.pixels[static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(sourceX)];
    }
  }
  return icon;
}

HICON AddIcon(const IconObject& icon) {
  auto owned = std::make_unique<IconObject>(icon);
  IconObject* handle = owned.get();
  LiveIcons().emplace(handle, std::move(owned));
  return handle;
}

const IconObject* IconPixels(HICON icon) {
  auto found = LiveIcons().find(icon);
  return found == LiveIcons().end() ? nullptr : found->second.get();
}

BOOL DestroyIcon(HICON icon) { return LiveIcons().erase(icon) ? TRUE : FALSE; }
