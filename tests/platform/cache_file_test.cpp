// Cache files: where they live, who may read them, and that a damaged one
// reads as none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/store/cache_file.h"
#include "platform/core/store/user_folder.h"

namespace {

// Wraps the streaming writer for tests that have all their bytes at once: the lambda hands them to
// the sink in a single put. The leading :: picks the library's function; without it the name would
// find this wrapper.
bool WriteCacheFile(std::string_view key, std::string_view bytes) {
  return ::WriteCacheFile(key, [bytes](const CacheBytesSink& put) { put(bytes); });
}

// Copies the content into a string of its own, so the result does not depend on the file object,
// which ends with this call.
std::optional<std::string> ReadCacheFile(std::string_view key) {
  std::optional<CacheFileBytes> file = ::ReadCacheFile(key);
  if (!file) return std::nullopt;
  return std::string(file->Bytes());
}

class CacheFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards pattern
    // holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "cache_file_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The cache folder does not exist yet: the first write in a test has to make it and the zupo
    // folder inside.
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    SetUserFolderName("zupo");
  }
  void TearDown() override {
    unsetenv("XDG_CACHE_HOME");
    std::filesystem::remove_all(root_);
  }
  static std::string Contents(const std::string& path) {
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
  }
  // Truncation matters for the cut copies: without it the old tail would stay behind the shorter
  // text.
  static void Overwrite(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path root_;
};

TEST_F(CacheFileTest, WrittenBytesReadBackFromAnOwnerOnlyFileNamedByTheKeysHash) {
  // The length 20 is given so that the NUL after "etc" and the "passwd" behind it belong to the
  // key; a plain literal would end at 13 characters.
  const std::string key = std::string("pop/../../etc\0passwd", 20);
  const std::string bytes("header\0bytes\xff", 13);
  ASSERT_TRUE(WriteCacheFile(key, bytes));
  const std::string path = CacheFilePath(key);
  // The key contains "../" twice, yet the file lies directly in the cache folder.
  EXPECT_EQ(std::filesystem::path(path).parent_path(), root_ / "cache" / "zupo");
  EXPECT_EQ(std::filesystem::path(path).filename().string().size(), 64u);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ / "cache" / "zupo").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(ReadCacheFile(key), bytes);
  EXPECT_NE(CacheFilePath("other key"), path);
  EXPECT_FALSE(ReadCacheFile("other key"));
  // A rewrite replaces the file whole and leaves no temporary file beside it.
  ASSERT_TRUE(WriteCacheFile(key, "second"));
  EXPECT_EQ(ReadCacheFile(key), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "cache" / "zupo"),
                          std::filesystem::directory_iterator{}),
            1);
}

// A write hands its pieces on through a buffer; small pieces that cross its
// end and pieces larger than it come back in order, byte for byte.
TEST_F(CacheFileTest, PiecesOfAnySizeReadBackInOrder) {
  std::string whole;
  // The sizes lie just below, at and just above 65536, with an empty piece and tiny ones between.
  // After 0, 1 and 7 bytes the fourth piece runs from offset 8 to 65543.
  const std::size_t sizes[] = {0, 1, 7, 65535, 65536, 3, 200000, 65537, 12};
  ASSERT_TRUE(::WriteCacheFile("k", [&](const CacheBytesSink& put) {
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      // Each piece has its own letter, so a swapped or lost piece shows. It dies at the end of its
      // pass, so put must be done with the bytes when it returns.
      const std::string piece(sizes[i], char('a' + i));
      whole += piece;
      put(piece);
    }
  }));
  EXPECT_EQ(ReadCacheFile("k"), whole);
  // The file holds 32 bytes besides the content: 396631 bytes written make 396663.
  EXPECT_EQ(std::filesystem::file_size(CacheFilePath("k")), whole.size() + 32);
}

TEST_F(CacheFileTest, AnyChangedByteOrCutGivesNone) {
  ASSERT_TRUE(WriteCacheFile("k", "cached messages"));
  const std::string path = CacheFilePath("k");
  const std::string sealed = Contents(path);
  for (std::size_t at = 0; at < sealed.size(); ++at) {
    std::string damaged = sealed;
    // Flipping one bit changes the byte whatever its value, and starting from a new copy keeps the
    // damage to that one byte.
    damaged[at] = char(damaged[at] ^ 0x20);
    Overwrite(path, damaged);
    EXPECT_FALSE(ReadCacheFile("k")) << "byte " << at;
  }
  for (std::size_t length : {std::size_t(0), std::size_t(5), sealed.size() - 1}) {
    Overwrite(path, sealed.substr(0, length));
    EXPECT_FALSE(ReadCacheFile("k")) << "cut to " << length;
  }
  // With the intact bytes back the read succeeds, so the failures above came from the damage
  // alone.
  Overwrite(path, sealed);
  EXPECT_EQ(ReadCacheFile("k"), "cached messages");
}

// What sits at a cache file's path and is no regular file reads as no cache
// at once: a FIFO is never waited on, a directory never read.
TEST_F(CacheFileTest, FifoOrDirectoryInTheFilesPlaceReadsAsNoneAtOnce) {
  // The write also makes the cache folder, which mkfifo and mkdir need as the parent.
  ASSERT_TRUE(WriteCacheFile("k", "cached messages"));
  const std::string path = CacheFilePath("k");
  for (const bool fifo : {true, false}) {
    std::filesystem::remove(path);
    ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : mkdir(path.c_str(), 0700), 0);
    // The read runs on its own thread, so a blocked open shows as a timeout and does not hang the
    // test.
    auto read = std::async(std::launch::async, [] { return ReadCacheFile("k"); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the read waits on the FIFO";
      // Opening the write end releases a reader blocked in open, and closing it gives that reader
      // end of file. Otherwise get() below would wait for good.
      close(open(path.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go
    }
    EXPECT_FALSE(read.get()) << (fifo ? "FIFO" : "directory");
  }
}

TEST_F(CacheFileTest, RelativeCacheHomeIsIgnoredForTheHomeDirectory) {
  const char* home = std::getenv("HOME");
  // Copied, because the setenv below may invalidate the pointer from getenv.
  const std::string savedHome = home ? home : "";
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_CACHE_HOME", "relative/dir", 1);
  EXPECT_EQ(CacheDirectory(), (root_ / ".cache" / "zupo").string());
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(CacheDirectory(), (root_ / ".cache" / "zupo").string());
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
