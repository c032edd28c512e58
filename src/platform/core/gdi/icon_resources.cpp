// The built-in icons: registered from XPM text, loaded by name or number.
#include <cctype>
#include <map>
#include <string>

#include "platform/core/gdi/icon.h"
#include "platform/core/gdi/internal/icon_image.h"
#include "platform/core/gdi/internal/icon_xpm.h"

namespace {

// Resource names ignore ASCII letter case; numbers are kept as "#<number>".
std::string ResourceKey(const char* name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

std::map<std::string, IconObject>& Resources() {
  static std::map<std::string, IconObject> resources;
  return resources;
}

// A plain window: white with a black frame and a blue title bar.
IconObject ApplicationIcon() {
  constexpr std::uint32_t kFrame = 0xFF000000u;
  constexpr std::uint32_t kTitle = 0xFF000080u;
  constexpr std::uint32_t kFace = 0xFFFFFFFFu;
  constexpr int kFirst = 3;
  constexpr int kLast = ICON_SIZE - 4;
  IconObject icon;
  for (int y = kFirst; y <= kLast; ++y) {
    for (int x = kFirst; x <= kLast; ++x) {
      const bool edge = x == kFirst || x == kLast || y == kFirst || y == kLast;
      icon.pixels[static_cast<std::size_t>(y * ICON_SIZE + x)] =
          edge ? kFrame : (y < kFirst + 6 ? kTitle : kFace);
    }
  }
  return icon;
}

}  // namespace

bool RegisterIconResource(const char* name, const char* const* xpm) {
  if (!name) return false;
  const std::optional<ArgbImage> image = ParseXpm(xpm);
  if (!image) return false;
  Resources()[ResourceKey(name)] = ScaleToIcon(*image);
  return true;
}

HICON LoadIcon(HINSTANCE instance, const char* name) {
  if (!name) return nullptr;
  if (!instance && name == IDI_APPLICATION) return AddIcon(ApplicationIcon());
  auto found = Resources().find(ResourceKey(name));
  return found == Resources().end() ? nullptr : AddIcon(found->second);
}
