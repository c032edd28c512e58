// Single owners of icons and drawing objects: the handle is given back
// (DestroyIcon, DeleteObject) when the owner goes or takes another one.
#pragma once

#include <utility>

#include "platform/core/gdi/gdi.h"
#include "platform/core/gdi/icon.h"

template <typename Handle, BOOL (*Release)(Handle)>
class OwnedHandle {
 public:
  constexpr OwnedHandle() = default;
  explicit OwnedHandle(Handle handle) : handle_(handle) {}
  ~OwnedHandle() { reset(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_) Release(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

using OwnedIcon = OwnedHandle<HICON, DestroyIcon>;
using OwnedGdiObject = OwnedHandle<HGDIOBJ, DeleteObject>;
