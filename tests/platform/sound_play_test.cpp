/*
 * Drives sndPlaySound against a scripted shell that logs each sound started instead of playing it.
 * The fixture puts two small files in a temporary folder and gives the script a clock that moves
 * when a test sets now_, so whether a sound is still playing depends on numbers and not on real
 * time. The tests then compare the return value with the log, which shows whether a refused call
 * left the playing sound alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/shell/sound.h"
#include "platform/headless/shell_script.h"
#include "support/temp_directory.h"

namespace {

constexpr UINT kArrivalFlags = SND_ASYNC | SND_NODEFAULT | SND_NOSTOP;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "DING.WAV") << "RIFF";
    std::ofstream(dir_ / "chime.wav") << "RIFF";
    script_ = &InstallShellScript();
    script_->Reset();
    script_->SetClock([this] { return now_; });
    // A sound started at time t plays until t + 1000 on the test's clock.
    script_->SetSoundDuration(1000);
  }
  void TearDown() override {
    script_->Reset();
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Must be declared before dir_, which is initialized from its path.
  TempDirectory temp_{"sound"};
  const std::filesystem::path dir_ = temp_.path();
  ShellScript* script_ = nullptr;
  std::uint64_t now_ = 0;
};

TEST_F(SoundTest, NoStopSkipsWhileASoundPlays) {
  EXPECT_TRUE(sndPlaySound(Path("ding.wav").c_str(), kArrivalFlags));
  // The first sound runs from 0 to 1000, so 999 is the last moment at which it still blocks
  // another.
  now_ = 999;
  EXPECT_FALSE(sndPlaySound(Path("chime.wav").c_str(), kArrivalFlags));
  now_ = 1000;  // the first has ended
  EXPECT_TRUE(sndPlaySound(Path("CHIME.WAV").c_str(), kArrivalFlags));

  ASSERT_EQ(script_->sounds().size(), 2u);
  EXPECT_EQ(script_->sounds()[0].path, Path("DING.WAV"));  // as found on disk
  EXPECT_EQ(script_->sounds()[0].flags, kArrivalFlags);
  EXPECT_EQ(script_->sounds()[1].path, Path("chime.wav"));
  EXPECT_EQ(script_->sounds()[1].startMs, 1000u);
}

TEST_F(SoundTest, WithoutNoStopThePlayingSoundGivesWay) {
  EXPECT_TRUE(sndPlaySound(Path("DING.WAV").c_str(), SND_ASYNC | SND_NODEFAULT));
  now_ = 10;
  EXPECT_TRUE(sndPlaySound(Path("chime.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_EQ(script_->sounds().size(), 2u);
  // The second sound would have lasted until 1010 and the clock stands at 10, so the SND_NOSTOP
  // call below succeeds because of this stop. The stop adds no entry, which leaves three sounds in
  // the log.
  EXPECT_TRUE(sndPlaySound(nullptr, 0));  // stops
  EXPECT_TRUE(sndPlaySound(Path("DING.WAV").c_str(), kArrivalFlags));
  EXPECT_EQ(script_->sounds().size(), 3u);
}

TEST_F(SoundTest, MissingFilePlaysNothingAndStopsNothing) {
  EXPECT_TRUE(sndPlaySound(Path("DING.WAV").c_str(), kArrivalFlags));
  EXPECT_FALSE(sndPlaySound(Path("gone.wav").c_str(), SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound("", SND_ASYNC | SND_NODEFAULT));
  EXPECT_FALSE(sndPlaySound(dir_.c_str(), SND_ASYNC | SND_NODEFAULT));  // a folder
  EXPECT_TRUE(script_->IsSoundPlaying());
  EXPECT_EQ(script_->sounds().size(), 1u);
}

TEST_F(SoundTest, WithoutBackendNothingPlaysAndNothingFails) {
  SetShellBackend(nullptr);
  EXPECT_FALSE(sndPlaySound(Path("DING.WAV").c_str(), kArrivalFlags));
  // Puts the script back as the backend, so its empty log shows that the call made without one
  // never reached it.
  InstallShellScript();
  EXPECT_TRUE(script_->sounds().empty());
}

}  // namespace
