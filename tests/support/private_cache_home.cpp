// Linked into every test program: each test gets a cache directory of its
// own (XDG_CACHE_HOME), removed after it, so no test reads a header cache
// another one wrote, and none writes into the user's ~/.cache. A test may
// still name its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateCacheHome : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "zupo-test-cache-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    directory_ = pattern;
    setenv("XDG_CACHE_HOME", directory_.c_str(), 1);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    unsetenv("XDG_CACHE_HOME");
    if (directory_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
    directory_.clear();
  }

  std::string directory_;
};

const bool installed = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PrivateCacheHome);
  return true;
}();

}  // namespace
