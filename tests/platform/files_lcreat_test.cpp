#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/store/files.h"
#include "support/temp_directory.h"

namespace {

class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
  }
  static mode_t Mode(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
  }

  TempDirectory temp_{"files"};
  const std::filesystem::path dir_ = temp_.path();
};

TEST_F(FilesTest, CreatesForTheOwnerOnlyAndWritesBytes) {
  const std::string log = Path("zupo.log");
  HFILE file = _lcreat(log.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  EXPECT_EQ(_lwrite(file, "SEND\n", 5), 5u);
  EXPECT_EQ(_lwrite(file, "PASS <\x83q\x81\x45>\r\n", 13), 13u);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(Contents(log), "SEND\nPASS <\x83q\x81\x45>\r\n");
  EXPECT_EQ(Mode(log), 0600u);
}

TEST_F(FilesTest, EmptiesAnExistingFileAndNarrowsItsPermissions) {
  const std::string log = Path("zupo.log");
  std::ofstream(log) << "an old transcript";
  std::filesystem::permissions(log, std::filesystem::perms(0644));
  HFILE file = _lcreat(log.c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  EXPECT_EQ(Contents(log), "");
  EXPECT_EQ(Mode(log), 0600u);
}

TEST_F(FilesTest, FailuresAreValuesAndStrayHandlesAreRefused) {
  EXPECT_EQ(_lcreat(Path("no/such/dir/zupo.log").c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(_lcreat(nullptr, 0), HFILE_ERROR);
  EXPECT_EQ(_lwrite(HFILE_ERROR, "x", 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(HFILE_ERROR), HFILE_ERROR);
  EXPECT_EQ(_lwrite(1, "x", 1), static_cast<UINT>(HFILE_ERROR));  // not opened here
  EXPECT_EQ(_lclose(0), HFILE_ERROR);

  HFILE file = _lcreat(Path("zupo.log").c_str(), 0);
  _lclose(file);
  EXPECT_EQ(_lwrite(file, "late", 4), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(file), HFILE_ERROR);
}

// A log name planted by someone else must not turn a write into one of their
// choosing: no link is followed, nothing but a regular file is opened.
TEST_F(FilesTest, RefusesLinksFifosAndDirectories) {
  const std::string target = Path("authorized_keys");
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, Path("linked.log"));
  std::filesystem::create_symlink(Path("absent"), Path("dangling.log"));
  ASSERT_EQ(mkfifo(Path("fifo.log").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("dir.log"));

  for (const char* name : {"linked.log", "dangling.log", "fifo.log", "dir.log"}) {
    EXPECT_EQ(_lcreat(Path(name).c_str(), 0), HFILE_ERROR) << name;
  }
  EXPECT_EQ(Contents(target), "keep me");
  EXPECT_FALSE(std::filesystem::exists(Path("absent")));

  // A FIFO with a reader at its other end is refused as well, without blocking.
  const int reader = open(Path("fifo.log").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(_lcreat(Path("fifo.log").c_str(), 0), HFILE_ERROR);
  close(reader);
}

// In a shared folder another user may plant the log's name: a hard link to a
// file of ours, or a file of theirs open to everyone. Neither is written.
TEST_F(FilesTest, RefusesHardLinksAndOtherUsersFiles) {
  const std::string target = Path("notes.txt");
  std::ofstream(target) << "keep me";
  std::filesystem::create_hard_link(target, Path("linked.log"));
  EXPECT_EQ(_lcreat(Path("linked.log").c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(Contents(target), "keep me");

  if (geteuid() != 0) GTEST_SKIP() << "planting another user's file takes root";
  const std::string planted = Path("planted.log");
  std::ofstream(planted) << "theirs";
  std::filesystem::permissions(planted, std::filesystem::perms(0666));
  ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
  EXPECT_EQ(_lcreat(planted.c_str(), 0), HFILE_ERROR);
  EXPECT_EQ(Contents(planted), "theirs");
  EXPECT_EQ(Mode(planted), 0666u);
}

}  // namespace
