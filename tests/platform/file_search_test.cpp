/*
 * Checks file lookup without regard to letter case, first FindFileIgnoringCase by itself and then
 * OpenFile, which also searches folders for bare names. Each test builds a temporary tree and
 * moves into its work folder, so relative names start there, while config/zupo serves as the
 * user's config folder. The current directory and the environment belong to the whole process, so
 * these tests must not run side by side in one process.
 */
#include "platform/core/store/file_search.h"
#include "platform/core/store/user_folder.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "config/zupo");
    fs::create_directories(root_ / "Icons/Arrive");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    SetUserFolderName("zupo");
    oldDir_ = fs::current_path();
    fs::current_path(root_ / "work");
  }
  void TearDown() override {
    // Leaves the tree first: temp_ is destroyed only after TearDown.
    fs::current_path(oldDir_);
  }
  void Touch(const fs::path& path) { std::ofstream(root_ / path) << "x"; }
  std::string Path(const fs::path& path) const { return (root_ / path).string(); }
  // OF_EXIST only asks whether the file can be found, so the answer is the path left in the
  // record.
  std::string Open(const std::string& name) {
    OFSTRUCT info;
    return OpenFile(name.c_str(), &info, OF_EXIST) == HFILE_ERROR ? "<none>" : info.szPathName;
  }

  // Must stay above root_, which is initialised from it; members are built in the order they are
  // declared.
  TempDirectory temp_{"search"};
  const std::filesystem::path root_ = temp_.path();
  fs::path oldDir_;
};

TEST_F(FileSearchTest, MatchesEachComponentIgnoringCase) {
  Touch("Icons/Arrive/Mail00.ico");
  const struct {
    const char* name;
    std::string query;
    // The path as it is spelled on disk, or empty when nothing matches.
    std::string expected;
  } cases[] = {
      {"exact", Path("Icons/Arrive/Mail00.ico"), Path("Icons/Arrive/Mail00.ico")},
      {"upper-cased name", Path("Icons/Arrive/MAIL00.ICO"), Path("Icons/Arrive/Mail00.ico")},
      {"every component", Path("icons/ARRIVE/mail00.Ico"), Path("Icons/Arrive/Mail00.ico")},
      {"relative stays relative", "../icons/arrive/MAIL00.ICO", "../Icons/Arrive/Mail00.ico"},
      {"doubled slash", Path("Icons//Arrive/Mail00.ico"), Path("Icons/Arrive/Mail00.ico")},
      {"missing file", Path("Icons/Arrive/Mail01.ico"), ""},
      {"missing directory", Path("Sounds/Mail00.ico"), ""},
      {"a directory is no file", Path("icons/arrive"), ""},
      {"file used as directory", Path("Icons/Arrive/Mail00.ico/x"), ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFileIgnoringCase(c.query), c.expected) << c.name;
}

TEST_F(FileSearchTest, PrefersTheExactNameThenTheSmallest) {
  Touch("work/zupo.ini");
  Touch("work/Zupo.ini");
  EXPECT_EQ(FindFileIgnoringCase("zupo.ini"), "zupo.ini");
  // Neither name matches exactly, so the smaller one wins: "Z" (0x5A) sorts before "z" (0x7A).
  EXPECT_EQ(FindFileIgnoringCase("ZUPO.INI"), "Zupo.ini");
}

TEST_F(FileSearchTest, BareNameSearchesCurrentThenConfigDirectory) {
  EXPECT_EQ(Open("ZUPO.INI"), "<none>");
  Touch("config/zupo/ZUPO.INI");
  EXPECT_EQ(Open("ZUPO.INI"), Path("config/zupo/ZUPO.INI"));
  Touch("work/zupo.ini");
  // The current directory wins although its file differs in case and the one in the config folder
  // matches exactly.
  EXPECT_EQ(Open("ZUPO.INI"), Path("work/zupo.ini"));
}

TEST_F(FileSearchTest, NameWithSlashIsAPathOnly) {
  Touch("config/zupo/other.ini");
  // The file exists in the config folder, but a name with a slash is not searched for there.
  EXPECT_EQ(Open("./other.ini"), "<none>");
  Touch("work/other.ini");
  // The current directory is put in front of the name as given, "./" included.
  EXPECT_EQ(Open("./other.ini"), Path("work/./other.ini"));
  EXPECT_EQ(Open(Path("config/zupo/OTHER.INI")), Path("config/zupo/other.ini"));
}

TEST_F(FileSearchTest, FailsWhenThePathDoesNotFitTheRecord) {
  // The folder and "/ZUPO.INI" alone make 129 characters, more than the 128 bytes of Win32's
  // szPathName.
  const std::string dir(120, 'd');
  fs::create_directories(root_ / dir);
  Touch(fs::path(dir) / "ZUPO.INI");
  OFSTRUCT info;
  EXPECT_EQ(OpenFile(Path(fs::path(dir) / "ZUPO.INI").c_str(), &info, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(info.nErrCode, 2);
  // The path is left empty, not cut short, so a caller cannot mistake a part of it for a file.
  EXPECT_STREQ(info.szPathName, "");
}

}  // namespace
