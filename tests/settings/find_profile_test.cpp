/*
 * Checks how FindProfile turns a command line into a result, a path in ProfilePath and, on
 * failure, one message box recorded by the headless desktop. The tests run with root_/work as the
 * current directory and root_/config as the configuration directory, so a look-up meets just the
 * files put there. The unreadable case needs a user without root's rights and may therefore run in
 * a forked child.
 */
#include "settings/find_profile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/window/messagebox.h"
#include "platform/headless/headless.h"
#include "resources/texts.h"
#include "settings/settings_io.h"
#include "temp_profile.h"

namespace fs = std::filesystem;

namespace {

class FindProfileTest : public TempProfileTest {
 protected:
  void SetUp() override {
    TempProfileTest::SetUp();
    ProfilePath[0] = '\0';
    fs::create_directories(root_ / "work");
    oldDir_ = fs::current_path();
    fs::current_path(root_ / "work");
    desktop_.Install();
  }
  void TearDown() override {
    // Leave first: the current directory lies inside the temporary directory that goes away with
    // the fixture.
    fs::current_path(oldDir_);
    TempProfileTest::TearDown();
  }
  void Touch(const fs::path& path) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << "[ZUPO]\n";
  }
  std::string Path(const fs::path& path) const { return (root_ / path).string(); }

  HeadlessDesktop desktop_;
  fs::path oldDir_;
};

TEST_F(FindProfileTest, CommandLineNamesTheWholeFileName) {
  Touch("work/my profile.ini");
  // The blank does not split the name and case is ignored, yet ProfilePath gets the spelling on
  // disk.
  EXPECT_EQ(FindProfile("MY PROFILE.INI"), TRUE);
  EXPECT_EQ(std::string(ProfilePath), Path("work/my profile.ini"));
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

TEST_F(FindProfileTest, MissingNamedProfileIsReportedAndNotCreated) {
  EXPECT_EQ(FindProfile("missing.ini"), FALSE);
  ASSERT_EQ(desktop_.MessageBoxes().size(), 1u);
  const MessageBoxRecord& box = desktop_.MessageBoxes()[0];
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, texts::kProfileNotFound);
  EXPECT_EQ(box.caption, "ZUPO");
  EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_FALSE(fs::exists(Path("work/missing.ini")));
  EXPECT_FALSE(fs::exists(Path("config/zupo/missing.ini")));
}

// Root reads every file, so as root the look-up runs in a child that has
// become nobody.
template <class Body>
bool AsUnprivilegedUser(Body body) {
  if (geteuid() != 0) return body();
  const pid_t child = fork();
  // The group changes first, because after setuid the process may no longer change it. If either
  // call fails, body is skipped and the child exits with 1.
  if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && body() ? 0 : 1);
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FindProfileTest, UnreadableProfileIsReportedWithItsPath) {
  Touch("work/locked.ini");
  Touch("work/ZUPO.INI");
  for (const char* name : {"work/locked.ini", "work/ZUPO.INI"}) chmod(Path(name).c_str(), 0);
  // The unprivileged user must be able to pass through both directories, or the look-up would fail
  // before it met the files of mode 0.
  chmod(root_.c_str(), 0755);
  chmod(Path("work").c_str(), 0755);
  for (const char* commandLine : {"locked.ini", ""}) {
    const std::string path = Path(*commandLine ? "work/locked.ini" : "work/ZUPO.INI");
    EXPECT_TRUE(AsUnprivilegedUser([&] {
      // Judged inside the body, since boxes recorded in a child stay in its memory and only its
      // exit status comes back.
      const auto& boxes = desktop_.MessageBoxes();
      return FindProfile(commandLine) == FALSE && boxes.size() == 1 &&
             boxes[0].text == std::string(texts::kProfileUnreadable) + "\n" + path &&
             (boxes[0].style & MB_ICONMASK) == MB_ICONSTOP;
    })) << "command line \"" << commandLine << "\"";
  }
}

TEST_F(FindProfileTest, FirstStartCreatesTheDefaultProfileInTheConfigDirectory) {
  EXPECT_EQ(FindProfile(""), TRUE);
  // With no profile in either place the bare name is kept, and the first write creates the file in
  // the config directory.
  EXPECT_STREQ(ProfilePath, "ZUPO.INI");
  StampVersion();
  std::ifstream in(Path("config/zupo/ZUPO.INI"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[ZUPO]\nVersion=Version 0.91\n");

  EXPECT_EQ(FindProfile(nullptr), TRUE);
  EXPECT_EQ(std::string(ProfilePath), Path("config/zupo/ZUPO.INI"));
  // Now both places hold a profile, and the one in the current directory wins.
  Touch("work/zupo.ini");
  EXPECT_EQ(FindProfile(""), TRUE);
  EXPECT_EQ(std::string(ProfilePath), Path("work/zupo.ini"));
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

}  // namespace
