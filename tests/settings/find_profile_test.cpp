#include "settings/find_profile.h"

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

TEST_F(FindProfileTest, FirstStartCreatesTheDefaultProfileInTheConfigDirectory) {
  EXPECT_EQ(FindProfile(""), TRUE);
  EXPECT_STREQ(ProfilePath, "ZUPO.INI");
  StampVersion();
  std::ifstream in(Path("config/zupo/ZUPO.INI"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[ZUPO]\nVersion=Version 0.91\n");

  EXPECT_EQ(FindProfile(nullptr), TRUE);
  EXPECT_EQ(std::string(ProfilePath), Path("config/zupo/ZUPO.INI"));
  Touch("work/zupo.ini");
  EXPECT_EQ(FindProfile(""), TRUE);
  EXPECT_EQ(std::string(ProfilePath), Path("work/zupo.ini"));
  EXPECT_TRUE(desktop_.MessageBoxes().empty());
}

}  // namespace
