/*
 * Loads shared objects by bare name from a fixed list of directories and looks up their symbols.
 * Failure is a small number cast to a handle, so GetProcAddress and FreeLibrary ask LibraryLoaded
 * before they hand a module to dlsym or dlclose.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/core/shell/library.h"

namespace {

constexpr std::uintptr_t kFirstValidHandle = 32;

// Only the system's library directories are searched: never the current
// directory, nor a path the name itself gives.
constexpr const char* kSystemLibraryDirs[] = {
    "/lib", "/usr/lib", "/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu",
    "/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/lib64", "/usr/lib64",
};

HINSTANCE Failure() { return reinterpret_cast<HINSTANCE>(LIBRARY_ERROR_FILE_NOT_FOUND); }

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool LibraryLoaded(HINSTANCE module) {
  return reinterpret_cast<std::uintptr_t>(module) >= kFirstValidHandle;
}

HINSTANCE LoadLibrary(const char* name) {
  if (!name || !*name || std::strchr(name, '/')) return Failure();
  for (const char* dir : kSystemLibraryDirs) {
    const std::string path = std::string(dir) + "/" + name;
    if (!IsRegularFile(path)) continue;
    // A file that dlopen refuses does not end the search, as a later directory may hold one that
    // loads. RTLD_NOW makes unresolved functions fail here and not at a later call.
    if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      return static_cast<HINSTANCE>(handle);
    }
  }
  return Failure();
}

FARPROC GetProcAddress(HINSTANCE module, const char* name) {
  if (!LibraryLoaded(module) || !name) return nullptr;
  void* symbol = ::dlsym(module, name);
  FARPROC proc = nullptr;
  static_assert(sizeof proc == sizeof symbol);
  // Copying the bytes avoids a cast between data and function pointers; a missing symbol stays
  // null.
  std::memcpy(&proc, &symbol, sizeof proc);
  return proc;
}

void FreeLibrary(HINSTANCE module) {
  if (LibraryLoaded(module)) ::dlclose(module);
}
