/*
 * Checks which names LoadLibrary accepts and how GetProcAddress answers for good and bad modules.
 * The failures cover two control library names, an empty and a null name, and a copied library
 * that is reached by name or by path.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/shell/library.h"

namespace {

// A failed load is a value below 32, not just null, so a plain null test would take 2 for a
// module.
bool Failed(HINSTANCE module) { return reinterpret_cast<std::uintptr_t>(module) < 32; }

TEST(LibraryTest, TheThreeDimensionalControlLibraryIsNeverFound) {
  EXPECT_TRUE(Failed(LoadLibrary("Ctl3DV2.DLL")));
  EXPECT_TRUE(Failed(LoadLibrary("Ctl3D.DLL")));
  EXPECT_TRUE(Failed(LoadLibrary("")));
  EXPECT_TRUE(Failed(LoadLibrary(nullptr)));
}

TEST(LibraryTest, ASystemLibraryLoadsAndGivesItsEntries) {
  HINSTANCE libc = LoadLibrary("libc.so.6");
  ASSERT_FALSE(Failed(libc));
  EXPECT_NE(GetProcAddress(libc, "strlen"), nullptr);
  EXPECT_EQ(GetProcAddress(libc, "Ctl3dRegister"), nullptr);
  FreeLibrary(libc);
  // 2 is an error value, so the lookup must give null even for a name that libc has.
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HINSTANCE>(std::uintptr_t(2)), "strlen"), nullptr);
}

// A copy of a real library in the current directory, or named by a path, is not taken.
TEST(LibraryTest, NeverLoadsFromTheCurrentDirectoryOrAGivenPath) {
  HINSTANCE libc = LoadLibrary("libc.so.6");
  ASSERT_FALSE(Failed(libc));
  FreeLibrary(libc);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("zupo_library_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path before = fs::current_path();
  for (const char* candidate : {"/lib/x86_64-linux-gnu/libc.so.6", "/usr/lib/x86_64-linux-gnu/libc.so.6",
                                "/lib/aarch64-linux-gnu/libc.so.6", "/usr/lib64/libc.so.6"}) {
    if (fs::exists(candidate)) {
      fs::copy_file(candidate, dir / "Ctl3DV2.DLL", fs::copy_options::overwrite_existing);
      break;
    }
  }
  // Without the copy the loads below would fail for mere absence and prove nothing.
  ASSERT_TRUE(fs::exists(dir / "Ctl3DV2.DLL"));
  fs::current_path(dir);
  EXPECT_TRUE(Failed(LoadLibrary("Ctl3DV2.DLL")));
  EXPECT_TRUE(Failed(LoadLibrary("./Ctl3DV2.DLL")));
  EXPECT_TRUE(Failed(LoadLibrary((dir / "Ctl3DV2.DLL").c_str())));
  // Goes back first, so that later tests do not run in a removed directory.
  fs::current_path(before);
  fs::remove_all(dir);
}

}  // namespace
