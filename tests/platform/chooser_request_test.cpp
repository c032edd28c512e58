/*
 * Exercises the file, font and colour choosers through their Win32 records, with a scripted shell
 * backend in the user's place. A test queues answers, calls the chooser, then compares the request
 * the backend recorded and the values written back into the record. Each call takes one answer and
 * an empty queue cancels, so the order of answers and calls matters. Cancelled calls are recorded
 * too, which is why some tests look at the second request. The script outlives a single test and
 * is therefore reset before and after each one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/shell/choosers.h"
#include "platform/headless/shell_script.h"

namespace {

// No window stands behind this handle; it is only compared with the owner in the requests.
HWND FakeDialog() { return reinterpret_cast<HWND>(0x4000); }

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture only borrows the script. Installing it again for each test makes it the backend
    // whatever an earlier test set.
    script_ = &InstallShellScript();
    script_->Reset();
  }
  void TearDown() override { script_->Reset(); }
  ShellScript* script_ = nullptr;
};

// A sound browse: "ｻｳﾝﾄﾞ ﾌｧｲﾙ (*.WAV)" / "*.WAV", starting in /snd with ding.wav.
struct SoundBrowse {
  // The list ends with two NULs: the one written at the end and the literal's own.
  static constexpr char kFilter[] = "\xbb\xb3\xdd\xc4\xde \xcc\xa7\xb2\xd9 (*.WAV)\0*.WAV\0";
  char file[260] = "ding.wav";
  OPENFILENAME record;
  // The record points into this object's own buffer, so a copy would still write to the
  // original's; use it in place.
  SoundBrowse() {
    record.hwndOwner = FakeDialog();
    record.lpstrFilter = kFilter;
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    record.nMaxFile = sizeof(file);
    record.lpstrInitialDir = "/snd";
    record.lpstrDefExt = "WAV";
  }
};

TEST_F(ChooserTest, FileRequestCarriesTheRecordFields) {
  SoundBrowse browse;
  script_->AnswerOpenFile("/home/me/sounds/chime.wav");
  ASSERT_TRUE(GetOpenFileName(&browse.record));

  ASSERT_EQ(script_->openFileRequests().size(), 1u);
  const FileChooserRequest& request = script_->openFileRequests()[0];
  EXPECT_EQ(request.owner, FakeDialog());
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, "\xbb\xb3\xdd\xc4\xde \xcc\xa7\xb2\xd9 (*.WAV)");
  EXPECT_EQ(request.filters[0].pattern, "*.WAV");
  // The record counts filters from 1 and the request from 0.
  EXPECT_EQ(request.filterIndex, 0u);
  EXPECT_EQ(request.initialDir, "/snd");
  EXPECT_EQ(request.initialName, "ding.wav");
  EXPECT_EQ(request.defaultExt, "WAV");
  EXPECT_EQ(request.title, "");

  EXPECT_STREQ(browse.file, "/home/me/sounds/chime.wav");
  // Both offsets are indexes into the answer: "/home/me/sounds/" is 16 characters, and "chime."
  // adds 6, which puts the extension at 22.
  EXPECT_EQ(browse.record.nFileOffset, 16);
  EXPECT_EQ(browse.record.nFileExtension, 22);
}

TEST_F(ChooserTest, FileAnswers) {
  struct Case {
    const char* name;
    std::optional<std::string> answer;
    // The room includes the terminating NUL: "/a/b.wav" needs 8 + 1 = 9 and fits, "/a/bc.wav"
    // needs 10 and does not.
    DWORD room;
    BOOL result;
    const char* file;  // the buffer afterwards
  } cases[] = {
      {"cancel", std::nullopt, 260, FALSE, "ding.wav"},
      {"default extension added", "/snd/bell", 260, TRUE, "/snd/bell.WAV"},
      {"dot in a folder only", "/snd.d/bell", 260, TRUE, "/snd.d/bell.WAV"},
      {"exactly fits", "/a/b.wav", 9, TRUE, "/a/b.wav"},
      {"does not fit: nothing written", "/a/bc.wav", 9, FALSE, "ding.wav"},
  };
  for (const Case& c : cases) {
    // A new record for each case puts "ding.wav" back in the buffer, which the failing cases
    // expect to find untouched.
    SoundBrowse browse;
    browse.record.nMaxFile = c.room;
    script_->AnswerOpenFile(c.answer);
    EXPECT_EQ(GetOpenFileName(&browse.record), c.result) << c.name;
    EXPECT_STREQ(browse.file, c.file) << c.name;
  }
  SoundBrowse unanswered;  // an empty queue cancels
  EXPECT_FALSE(GetOpenFileName(&unanswered.record));
}

TEST_F(ChooserTest, FilterListsAndIndexes) {
  SoundBrowse browse;
  browse.record.lpstrFilter = "Icons\0*.ICO\0All\0*.*\0\0";
  browse.record.nFilterIndex = 2;
  GetOpenFileName(&browse.record);
  // "Broken" has no pattern after it, so the list ends there and only the Icons pair counts.
  browse.record.lpstrFilter = "Icons\0*.ICO\0Broken\0\0";
  browse.record.nFilterIndex = 7;  // beyond the list: the first
  browse.record.lpstrInitialDir = nullptr;
  GetOpenFileName(&browse.record);

  ASSERT_EQ(script_->openFileRequests().size(), 2u);
  EXPECT_EQ(script_->openFileRequests()[0].filters.size(), 2u);
  EXPECT_EQ(script_->openFileRequests()[0].filters[1].pattern, "*.*");
  EXPECT_EQ(script_->openFileRequests()[0].filterIndex, 1u);
  EXPECT_EQ(script_->openFileRequests()[1].filters.size(), 1u);
  EXPECT_EQ(script_->openFileRequests()[1].filterIndex, 0u);
  EXPECT_EQ(script_->openFileRequests()[1].initialDir, "");
}

TEST_F(ChooserTest, FontRequestStartsFromTheDescriptionAndTakesThePick) {
  LOGFONT font;
  font.lfHeight = 12;
  std::strcpy(font.lfFaceName, "FixedSys");
  CHOOSEFONT record;
  record.hwndOwner = FakeDialog();
  record.lpLogFont = &font;
  record.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
  // 1 + 64 + 16384, the Win32 values of the three flags.
  EXPECT_EQ(record.Flags, 16449u);

  EXPECT_FALSE(ChooseFont(&record));  // cancelled: the description stays
  EXPECT_EQ(font.lfHeight, 12);
  script_->AnswerFont("IPAGothic", -16);
  ASSERT_TRUE(ChooseFont(&record));
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_STREQ(font.lfFaceName, "IPAGothic");
  // The size is in tenths of a point: 16 pixels at 96 dots per inch are 16 * 72 / 96 = 12 points.
  EXPECT_EQ(record.iPointSize, 120);

  ASSERT_EQ(script_->fontRequests().size(), 2u);
  const FontChooserRequest& second = script_->fontRequests()[1];
  EXPECT_TRUE(second.fixedPitchOnly());
  // The request keeps the description as it was before the pick overwrote it.
  EXPECT_EQ(second.initial.lfHeight, 12);
  EXPECT_STREQ(second.initial.lfFaceName, "FixedSys");

  record.Flags = CF_SCREENFONTS;  // not initialised from the description
  ChooseFont(&record);
  // font holds -16 by now, but without CF_INITTOLOGFONTSTRUCT the request starts from an empty
  // description.
  EXPECT_EQ(script_->fontRequests()[2].initial.lfHeight, 0);
  EXPECT_FALSE(script_->fontRequests()[2].fixedPitchOnly());
}

TEST_F(ChooserTest, ColourRequestStartsAtTheColourAndShowsTheCustomOnes) {
  COLORREF custom[kCustomColorCount] = {};
  custom[3] = RGB(1, 2, 3);
  CHOOSECOLOR record;
  record.hwndOwner = FakeDialog();
  record.rgbResult = RGB(255, 255, 192);
  record.lpCustColors = custom;
  // CC_RGBINIT makes rgbResult the starting colour; the other flag arrives as fullOpenAllowed()
  // being false.
  record.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;

  EXPECT_FALSE(ChooseColor(&record));
  EXPECT_EQ(record.rgbResult, RGB(255, 255, 192));
  script_->AnswerColor(RGB(0, 0, 128));
  EXPECT_TRUE(ChooseColor(&record));
  EXPECT_EQ(record.rgbResult, RGB(0, 0, 128));

  ASSERT_EQ(script_->colorRequests().size(), 2u);
  const ColorChooserRequest& request = script_->colorRequests()[1];
  EXPECT_EQ(request.initial, RGB(255, 255, 192));
  EXPECT_EQ(request.custom[3], RGB(1, 2, 3));
  EXPECT_FALSE(request.fullOpenAllowed());
  EXPECT_EQ(request.owner, FakeDialog());
  EXPECT_EQ(custom[3], RGB(1, 2, 3));
}

TEST_F(ChooserTest, NoBackendCancelsEveryChooser) {
  SetShellBackend(nullptr);
  SoundBrowse browse;
  LOGFONT font;
  CHOOSEFONT fontRecord;
  fontRecord.lpLogFont = &font;
  CHOOSECOLOR colorRecord;
  EXPECT_FALSE(GetOpenFileName(&browse.record));
  EXPECT_FALSE(ChooseFont(&fontRecord));
  EXPECT_FALSE(ChooseColor(&colorRecord));
  EXPECT_FALSE(GetOpenFileName(nullptr));
  // TearDown only resets the script, so it is made the backend again here.
  InstallShellScript();
}

}  // namespace
