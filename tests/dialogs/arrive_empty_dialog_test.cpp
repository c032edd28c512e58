// The arrival and empty-mailbox dialogs, driven by a scripted user.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "dialogs/arrive_dialog.h"
#include "dialogs/empty_dialog.h"
#include "platform/core/shell/sound.h"
#include "resources/texts.h"

namespace {

// What the two dialogs share: which controls edit the icon state, and the
// group fields behind them.
struct IconStateDialog {
  const char* templateName;
  int caption;
  int iconFile;
  int browse;
  int animation;
  int speed;
  // Functions rather than member pointers, because the two groups are different types. Each one
  // looks at the global Settings when called, so it sees what the last dialog stored.
  std::function<int(HWND)> open;
  std::function<const char*()> storedIconFile;
  std::function<WORD()> storedSpeed;
  // The raw bytes of the whole group, so a comparison also catches changes to fields that no test
  // names.
  std::function<std::string()> groupBytes;
};

// The functions capture nothing and reach Settings only when called, so building this object at
// program start does not depend on the settings having been read.
const IconStateDialog kArrive = {
    "ARRIVE", IDC_ARRIVE_CAPTION, IDC_ARRIVE_ICONFILE, IDC_ARRIVE_BROWSE_ICON,
    IDC_ARRIVE_ANIMATION, IDC_ARRIVE_SPEED,
    [](HWND owner) { return ArriveDialog(owner, Settings.Arrive); },
    [] { return Settings.Arrive.IconFile; }, [] { return Settings.Arrive.Speed; },
    [] { return std::string(reinterpret_cast<const char*>(&Settings.Arrive), sizeof(ArriveSettings)); }};
// The initialisers go by position, and five of them are plain ints: two control IDs in the wrong
// order would still compile and drive the wrong control.
const IconStateDialog kEmpty = {
    "EMPTY", IDC_EMPTY_CAPTION, IDC_EMPTY_ICONFILE, IDC_EMPTY_BROWSE_ICON,
    IDC_EMPTY_ANIMATION, IDC_EMPTY_SPEED,
    [](HWND owner) { return EmptyDialog(owner, Settings.Empty); },
    [] { return Settings.Empty.IconFile; }, [] { return Settings.Empty.Speed; },
    [] { return std::string(reinterpret_cast<const char*>(&Settings.Empty), sizeof(EmptySettings)); }};

// Each TEST_P below runs once for either dialog, so it may use only what IconStateDialog
// describes.
class IconStateDialogTest : public DialogTest, public testing::WithParamInterface<IconStateDialog> {
 protected:
  Outcome RunDialog(const std::function<void(ScriptedDialog&)>& action) {
    const IconStateDialog& dialog = GetParam();
    // The dialog call returns only when the dialog ends, so it is handed over as a function and
    // the script can be in place before it starts.
    return Run(dialog.templateName, [&] { return dialog.open(owner_); }, action);
  }
};

TEST_P(IconStateDialogTest, AnimationChecksRejectOnlyWhenAnimating) {
  const char* speedWarning = texts::dialogs::kWarnSpeed;
  const char* nameWarning = texts::dialogs::kWarnIconName;
  // With animation on, speeds from 1 to 6000 pass, and the table tries both limits and the value
  // just outside each. With it off, even "fast" is accepted and the name is not checked.
  struct Case {
    const char* name;
    bool animate;
    const char* speed;
    const char* iconFile;
    const char* warning;  // null: accepted
  };
  const Case cases[] = {
      {"off: speed 0 and any name", false, "0", "/ico/mail.ico", nullptr},
      {"off: speed not a number", false, "fast", "", nullptr},
      {"on: speed 0", true, "0", "", speedWarning},
      {"on: speed 6001", true, "6001", "", speedWarning},
      {"on: speed not a number", true, "fast", "", speedWarning},
      {"on: speed 1", true, "1", "", nullptr},
      {"on: speed 6000", true, "6000", "", nullptr},
      {"on: name without frame number", true, "100", "/ico/mail.ico", nameWarning},
      {"on: first frame name", true, "100", "/ico/mail00.ico", nullptr},
      {"on: first frame name typed in capitals, kept as typed", true, "100", "/ICO/MAIL00.ICO", nullptr},
      {"on: bad speed and bad name give the speed warning only", true, "0", "/ico/mail.ico", speedWarning},
  };
  const IconStateDialog& dialog = GetParam();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reads the settings afresh, so that what an accepted case stored does not carry over into the
    // next one.
    ReadSettings();
    const std::string before = dialog.groupBytes();
    const std::size_t boxesBefore = Boxes().size();
    const Outcome outcome = RunDialog([&](ScriptedDialog& d) {
      // A click toggles the box, so it is made only when the box does not already stand as the
      // case wants it.
      if (d.IsChecked(dialog.animation) != c.animate) d.Click(dialog.animation);
      d.Type(dialog.speed, c.speed);
      d.Type(dialog.iconFile, c.iconFile);
      d.Click(IDOK);
    });
    if (c.warning == nullptr) {
      EXPECT_EQ(outcome.result, 1);
      EXPECT_STREQ(dialog.storedIconFile(), c.iconFile);
      EXPECT_EQ(Boxes().size(), boxesBefore);
    } else {
      // A rejected OK keeps the dialog open instead of ending it with a result, and nothing may
      // have been stored by then, not even the fields that were valid.
      EXPECT_TRUE(outcome.leftOpen);
      EXPECT_EQ(dialog.groupBytes(), before);
      ExpectOneWarning(boxesBefore, c.warning);
    }
  }
}

TEST_P(IconStateDialogTest, CancelLeavesTheGroupUntouched) {
  const IconStateDialog& dialog = GetParam();
  const std::string before = dialog.groupBytes();
  const Outcome outcome = RunDialog([&](ScriptedDialog& d) {
    // Every value entered here would pass the checks, so if the group stays as it was, that is due
    // to Cancel and not to a rejected field.
    d.Type(dialog.caption, "changed %m");
    d.Type(dialog.iconFile, "/ico/box00.ico");
    d.Click(dialog.animation);
    d.Type(dialog.speed, "250");
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(dialog.groupBytes(), before);
}

TEST_P(IconStateDialogTest, BrowseStartsFromTheFieldAndTakesTheChosenPath) {
  const IconStateDialog& dialog = GetParam();
  // The first answer is a chooser the user cancelled, which must leave the field as it was. The
  // second is taken over with its capitals unchanged.
  Shell().AnswerOpenFile(std::nullopt);
  Shell().AnswerOpenFile("/home/me/Icons/Post00.ICO");
  const Outcome outcome = RunDialog([&](ScriptedDialog& d) {
    d.Type(dialog.iconFile, "");
    d.Click(dialog.browse);
    EXPECT_EQ(d.Text(dialog.iconFile), "");
    d.Type(dialog.iconFile, "/home/me/ico/mail00.ico");
    d.Click(dialog.browse);
    EXPECT_EQ(d.Text(dialog.iconFile), "/home/me/Icons/Post00.ICO");
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(dialog.storedIconFile(), "/home/me/Icons/Post00.ICO");

  const auto& requests = Shell().openFileRequests();
  ASSERT_EQ(requests.size(), 2u);
  // An empty field suggests neither a folder nor a name. The second request splits
  // "/home/me/ico/mail00.ico" at its last slash into the folder and "mail00.ico".
  EXPECT_EQ(requests[0].initialDir, "");
  EXPECT_EQ(requests[0].initialName, "");
  EXPECT_EQ(requests[1].initialDir, "/home/me/ico");
  EXPECT_EQ(requests[1].initialName, "mail00.ico");
  for (const FileChooserRequest& request : requests) {
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].description, texts::dialogs::kIconFilter);
    EXPECT_EQ(request.filters[0].pattern, "*.ICO");
    EXPECT_EQ(request.filterIndex, 0u);
    EXPECT_EQ(request.defaultExt, "ICO");
    EXPECT_EQ(request.title, "");
    EXPECT_EQ(request.flags, 0u);
  }
}

TEST_P(IconStateDialogTest, ShowsTheGroupAndStoresTheEdits) {
  const IconStateDialog& dialog = GetParam();
  const Outcome outcome = RunDialog([&](ScriptedDialog& d) {
    EXPECT_TRUE(d.IsChecked(dialog.animation));
    EXPECT_EQ(d.Text(dialog.speed), "100");
    EXPECT_EQ(d.FocusId(), dialog.caption);
    // Animation stays checked, so the range applies, and 6000 is the highest speed it lets
    // through.
    d.Type(dialog.speed, "6000");
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(dialog.storedSpeed(), 6000);
}

// The template name becomes the last part of each test's name, such as ARRIVE. It has to be unique
// and made of letters, digits or underscores for the test library to accept it.
INSTANTIATE_TEST_SUITE_P(Dialogs, IconStateDialogTest, testing::Values(kArrive, kEmpty),
                         [](const auto& info) { return std::string(info.param.templateName); });

// For the arrival dialog's controls that the shared description above does not cover, such as the
// sound file and the notification box.
class ArriveDialogTest : public DialogTest {
 protected:
  Outcome RunArrive(const std::function<void(ScriptedDialog&)>& action) {
    return Run("ARRIVE", [this] { return ArriveDialog(owner_, Settings.Arrive); }, action);
  }
};

TEST_F(ArriveDialogTest, OkLeavesEveryPopupSettingAsItWas) {
  // A reference, so the assignments below change the live settings, while `before` is a copy taken
  // once they are all made.
  PopupSettings& popup = Settings.Arrive.PopupWindow;
  popup.X = -20;
  popup.Y = 300;
  popup.LocateMode = 9;
  popup.OpenTime = 4000;  // out of the pop-up dialog's range, kept all the same
  lstrcpyn(popup.Format, "%f", kSettingsTextSize);
  lstrcpyn(popup.FontFace, "IPAGothic", kSettingsTextSize);
  popup.FontSize = -13;
  popup.WindowColor = RGB(1, 2, 3);
  const PopupSettings before = popup;
  const Outcome outcome = RunArrive([](ScriptedDialog& d) {
    d.Type(IDC_ARRIVE_CAPTION, "%m new");
    d.Type(IDC_ARRIVE_ICONFILE, "");
    // The clicks toggle. Animation and the pop-up start checked and end as 0; the sound and the
    // move to the top start clear and end as 1.
    d.Click(IDC_ARRIVE_ANIMATION);
    d.Click(IDC_POPUP);
    d.Click(IDC_SOUND);
    d.Type(IDC_SOUNDFILE, "/snd/Ding.WAV");
    d.Click(IDC_MOVETOP);
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_TRUE(SameBytes(popup, before));
  const ArriveSettings& arrive = Settings.Arrive;
  EXPECT_STREQ(arrive.Caption, "%m new");
  EXPECT_EQ(arrive.Animation, 0);
  EXPECT_EQ(arrive.popup, 0);
  EXPECT_EQ(arrive.Sound, 1);
  EXPECT_STREQ(arrive.SoundFile, "/snd/Ding.WAV");
  EXPECT_EQ(arrive.MoveTop, 1);
}

// The desktop notification box shows [Arrive] Notify (any non-zero as
// checked) and stores 0 or 1.
TEST_F(ArriveDialogTest, NotifyBoxShowsAndStoresTheFlag) {
  const struct {
    WORD shown;
    bool click;
    WORD stored;
  } cases[] = {{0, false, 0}, {0, true, 1}, {1, false, 1}, {7, false, 1}, {1, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << (c.click ? " clicked" : ""));
    // Set directly before each run. Enter is pressed in every case, so an untouched box is stored
    // too, and that is how 7 comes back as 1.
    Settings.Arrive.Notify = c.shown;
    RunArrive([&](ScriptedDialog& d) {
      EXPECT_EQ(d.IsChecked(IDC_NOTIFY), c.shown != 0);
      if (c.click) d.Click(IDC_NOTIFY);
      d.PressEnter();
    });
    EXPECT_EQ(Settings.Arrive.Notify, c.stored);
  }
}

TEST_F(ArriveDialogTest, SoundBrowseOffersWaveFiles) {
  Shell().AnswerOpenFile("/snd/chime.wav");
  RunArrive([](ScriptedDialog& d) {
    d.Type(IDC_SOUNDFILE, "/snd/old.wav");
    d.Click(IDC_BROWSE_SOUND);
    EXPECT_EQ(d.Text(IDC_SOUNDFILE), "/snd/chime.wav");
    d.PressEscape();
  });
  ASSERT_EQ(Shell().openFileRequests().size(), 1u);
  const FileChooserRequest& request = Shell().openFileRequests()[0];
  EXPECT_EQ(request.initialDir, "/snd");
  EXPECT_EQ(request.initialName, "old.wav");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, texts::dialogs::kSoundFilter);
  EXPECT_EQ(request.filters[0].pattern, "*.WAV");
  EXPECT_EQ(request.defaultExt, "WAV");
  // The chosen path reached only the field; Escape then left the settings as they were.
  EXPECT_STREQ(Settings.Arrive.SoundFile, "");
}

TEST_F(ArriveDialogTest, TestPlaysTheTypedFileAndNeverCutsOffAPlayingSound) {
  const std::string wav = WriteFile("ding.wav", "RIFF....WAVE").string();
  // Ties the sounds to the desktop's clock, so Advance moves both and the test takes no real time.
  Shell().SetClock([this] { return std::uint64_t(desktop_.Now()); });
  // With a length of 1000 ms, the click after 500 falls inside the first sound and is dropped. The
  // one after another 600 comes at 1100, past its end, hence the difference expected below.
  Shell().SetSoundDuration(1000);
  RunArrive([&](ScriptedDialog& d) {
    d.Click(IDC_TEST_SOUND);  // empty field: silence
    d.Type(IDC_SOUNDFILE, (root_ / "missing.wav").c_str());
    d.Click(IDC_TEST_SOUND);  // missing file: silence
    d.Type(IDC_SOUNDFILE, wav.c_str());
    d.Click(IDC_TEST_SOUND);  // plays
    d.Advance(500);
    d.Click(IDC_TEST_SOUND);  // still playing: skipped
    d.Advance(600);
    d.Click(IDC_TEST_SOUND);  // finished: plays again
    d.PressEscape();
  });
  const auto& sounds = Shell().sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].path, wav);
  // SND_ASYNC returns while the sound plays, SND_NODEFAULT keeps the system's default sound from
  // standing in for a missing file, and SND_NOSTOP gives up rather than interrupt a sound that is
  // still playing.
  EXPECT_EQ(sounds[0].flags, SND_ASYNC | SND_NODEFAULT | SND_NOSTOP);
  EXPECT_EQ(sounds[1].startMs, sounds[0].startMs + 1100);
  // An empty field or a missing file stays silent in both senses: no sound and no warning.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_STREQ(Settings.Arrive.SoundFile, "");  // the test stores nothing
}

}  // namespace
