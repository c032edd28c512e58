#include "platform/core/gdi/internal/gdi_objects.h"

#include <memory>
#include <unordered_map>

namespace {

// Never destroyed: owners with static storage give their objects back while
// the program exits, after function-local statics are gone.
std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>>& Registry() {
  static auto* registry = new std::unordered_map<const GdiObject*, std::unique_ptr<GdiObject>>;
  return *registry;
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
