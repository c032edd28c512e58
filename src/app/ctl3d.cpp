/*
 * Looks for one of two library files, loads the first one found and registers the program with it.
 * The module handle and two flags carry the outcome from start to stop: a missing file, a failed
 * load or a missing entry point clears the availability flag, and stopping then does nothing.
 */
#include "app/ctl3d.h"

#include "platform/core/store/file_search.h"
#include "platform/core/shell/library.h"

std::uint16_t Ctl3dAvailable = 1;
std::uint16_t Ctl3dRegistered = 0;
HINSTANCE Ctl3dModule = nullptr;

namespace {

using Ctl3dEntry = BOOL (*)(HINSTANCE);

// In order of preference: the second name is tried only when the first is not found.
constexpr const char* kLibraryNames[] = {"Ctl3DV2.DLL", "Ctl3D.DLL"};

const char* FindLibraryFile() {
  for (const char* name : kLibraryNames) {
    OFSTRUCT found;
    if (OpenFile(name, &found, OF_EXIST) != HFILE_ERROR) return name;
  }
  return nullptr;
}

Ctl3dEntry Entry(const char* name) {
  return reinterpret_cast<Ctl3dEntry>(GetProcAddress(Ctl3dModule, name));
}

bool Unavailable() {
  Ctl3dAvailable = 0;
  return false;
}

}  // namespace

bool StartCtl3d(HINSTANCE instance) {
  const char* name = FindLibraryFile();
  if (!name) return Unavailable();
  // Loaded by its bare name: only the system's library directories are searched.
  Ctl3dModule = LoadLibrary(name);
  if (!LibraryLoaded(Ctl3dModule)) return Unavailable();
  Ctl3dEntry registerProgram = Entry("Ctl3dRegister");
  Ctl3dEntry autoSubclass = Entry("Ctl3dAutoSubclass");
  if (!registerProgram || !autoSubclass) return Unavailable();
  // Subclassing is requested only after a successful registration; a refusal leaves
  // Ctl3dRegistered at 0 while the result is still true.
  if (registerProgram(instance)) {
    Ctl3dRegistered = 1;
    autoSubclass(instance);
  }
  return true;
}

void StopCtl3d(HINSTANCE instance) {
  if (Ctl3dAvailable != 1 || !Ctl3dRegistered) return;
  if (Ctl3dEntry unregisterProgram = Entry("Ctl3dUnregister")) unregisterProgram(instance);
  FreeLibrary(Ctl3dModule);
}
