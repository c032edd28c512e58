#include "platform/core/gdi/internal/gdi_objects.h"

#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>>& Registry() {
  static std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>> registry;
  return registry;
}

}  // namespace

HGDIOBJ AddGdiObject(GdiObject object) {
  auto owned = std::make_unique<GdiObject>(std::move(object));
  GdiObject* handle = owned.get();
  Registry().emplace(handle, std::move(owned));
  return handle;
}

const GdiObject* FindGdiObject(HGDIOBJ handle) {
  auto found = Registry().find(handle);
  return found == Registry().end() ? nullptr : found->second.get();
}

bool RemoveGdiObject(HGDIOBJ handle) {
  auto found = Registry().find(handle);
  if (found == Registry().end() || found->second->stock) return false;
  Registry().erase(found);
  return true;
}
