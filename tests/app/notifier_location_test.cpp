// Where zupo looks for zupo-notifier, on real files in a scratch tree.
#include "app/notifier_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class NotifierLocationTest : public testing::Test {
 protected:

  // Parent directories come first because ofstream does not create them. The chmod sets the exact
  // mode whatever the umask is, which the test of a non-executable file relies on.
  std::string Program(const std::string& relative, mode_t mode = 0755) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), mode);
    return path.string();
  }

  // Must stay declared before root_, whose initialiser reads it: members are initialised in the
  // order of declaration.
  TempDirectory temp_{"notifier-location"};
  const fs::path root_ = temp_.path();
};

TEST_F(NotifierLocationTest, CandidatesAreBesideThenLibexecThenThePrefix) {
  const auto candidates = NotifierCandidates("/opt/z/bin/zupo");
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/z/bin/zupo-notifier");
  EXPECT_EQ(candidates[1], "/opt/z/libexec/zupo/zupo-notifier");
  EXPECT_EQ(candidates.back(), fs::path(ZUPO_INSTALLED_NOTIFIER_DIR) / "zupo-notifier");
}

TEST_F(NotifierLocationTest, TheInstalledZupoNamesThePrefixOnce) {
  // From the installed directory, the libexec path derived from the program and the configured one
  // are expected to coincide, so two entries remain instead of three.
  const auto candidates = NotifierCandidates(ZUPO_INSTALLED_BINDIR "/zupo");
  EXPECT_EQ(candidates, (std::vector<std::string>{ZUPO_INSTALLED_BINDIR "/zupo-notifier",
                                                  ZUPO_INSTALLED_NOTIFIER_DIR "/zupo-notifier"}));
}

TEST_F(NotifierLocationTest, FirstExecutableCandidateWins) {
  const std::string self = (root_ / "bin/zupo").string();
  // At first just the libexec copy exists and is found; once a copy stands beside the program, the
  // earlier candidate wins.
  const std::string libexec = Program("libexec/zupo/zupo-notifier");
  EXPECT_EQ(FindNotifier(NotifierCandidates(self)), libexec);
  const std::string beside = Program("bin/zupo-notifier");
  EXPECT_EQ(FindNotifier(NotifierCandidates(self)), beside);
}

TEST_F(NotifierLocationTest, NotExecutableOrDirectoryIsPassedOver) {
  // Mode 0644 has no execute bit, whereas a directory normally has them but cannot be run, so
  // permission bits alone do not decide.
  Program("bin/zupo-notifier", 0644);
  fs::create_directories(root_ / "libexec/zupo/zupo-notifier");
  const std::string only = Program("elsewhere/zupo-notifier");
  EXPECT_EQ(FindNotifier({(root_ / "bin/zupo-notifier").string(), (root_ / "libexec/zupo/zupo-notifier").string(), only}),
            only);
  EXPECT_EQ(FindNotifier({(root_ / "bin/zupo-notifier").string()}), std::nullopt);
}

}  // namespace
