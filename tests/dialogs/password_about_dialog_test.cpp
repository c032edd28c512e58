// The password dialog and the About dialog: what they store, and their
// post-box animations.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/about_dialog.h"
#include "dialogs/password_dialog.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/window/window_info.h"
#include "settings/password_scrambler.h"
#include "support/fake_keyring.h"

namespace {

// Fits in the one byte a marked icon carries and differs from all the frame ids, so the
// application icon cannot be taken for a frame.
constexpr WORD kAppIconMark = 0xAA;

// One-pixel icons whose blue byte is the resource id, so a shown handle
// tells which frame it is.
void RegisterMarkedIcon(const char* name, WORD mark) {
  // The id goes into the last two hex digits of the colour: 121 becomes #000079. Only the low byte
  // is kept, so ids used here must stay below 256 and differ from each other.
  char color[32];
  std::snprintf(color, sizeof color, "a c #0000%02X", mark & 0xFF);
  // The first string is the XPM header: one pixel wide, one high, one colour, one character per
  // pixel.
  const char* xpm[] = {"1 1 1 1", color, "a"};
  ASSERT_TRUE(RegisterIconResource(name, xpm));
}

// Registers recognisable icons under the ids that the animations load, so a test can read the
// frame on show from the control's icon. Time is moved by hand with Advance, which makes the frame
// at each tick exact and independent of the machine's speed.
class AnimatedDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The nine different ids that occur in the two expected cycles below; a frame added to either
    // animation needs its id here as well.
    for (WORD id : {112, 113, 116, 117, 121, 122, 123, 126, 127}) {
      // MAKEINTRESOURCE carries the number in a pointer value, so the name passed on must not be
      // read as text.
      RegisterMarkedIcon(MAKEINTRESOURCE(id), id);
    }
    RegisterMarkedIcon("APP_ICON", kAppIconMark);
  }

  // The frame id the icon control shows, 0 for none.
  static WORD ShownFrame(ScriptedDialog& d, std::vector<HICON>* seen = nullptr) {
    WindowInfo info;
    EXPECT_TRUE(GetWindowInfo(d.Control(IDC_ANIMATION_ICON), &info));
    if (info.icon == nullptr) return 0;
    // Kept so that a test can check after the dialog has closed that the handles were released.
    // The same handle may be added many times.
    if (seen) seen->push_back(info.icon);
    const IconObject* pixels = IconPixels(info.icon);
    // A handle whose pixels are gone also gives 0, so a frame released while still on show does
    // not pass for a valid one.
    return pixels ? WORD(pixels->pixels[0] & 0xFF) : 0;
  }

  // The frames shown at each 100 ms tick.
  static std::vector<WORD> Frames(ScriptedDialog& d, int ticks, std::vector<HICON>* seen) {
    std::vector<WORD> frames;
    for (int i = 0; i < ticks; ++i) {
      // Time moves before the frame is read, so the first entry is the frame after the first step
      // and not the one on show at the call.
      d.Advance(100);
      frames.push_back(ShownFrame(d, seen));
    }
    return frames;
  }

  Outcome RunPassword(const std::function<void(ScriptedDialog&)>& action) {
    return Run("CONNECT", [this] { return PasswordDialog(owner_); }, action);
  }
};

std::vector<WORD> Repeated(const std::vector<WORD>& cycle, int times) {
  std::vector<WORD> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), cycle.begin(), cycle.end());
  return all;
}

TEST_F(AnimatedDialogTest, PasswordIconShowsEightFramesAtTenAFrameASecond) {
  const std::vector<WORD> cycle = {121, 112, 113, 112, 121, 116, 117, 116};
  std::vector<HICON> seen;
  RunPassword([&](ScriptedDialog& d) {
    EXPECT_EQ(ShownFrame(d), 0);  // nothing before the first tick
    // Stopping at 99 ms and then adding 1 puts the first frame at exactly 100 ms.
    d.Advance(99);
    EXPECT_EQ(ShownFrame(d), 0);
    d.Advance(1);
    EXPECT_EQ(ShownFrame(d), 121);
    const std::vector<WORD> twice = Repeated(cycle, 2);
    // The first frame was already seen above, so 15 more ticks complete two cycles of eight. The
    // second cycle shows that the sequence starts over without a gap.
    EXPECT_EQ(Frames(d, 15, &seen), std::vector<WORD>(twice.begin() + 1, twice.end()));
    d.PressEscape();
  });
  // Checked after RunPassword has returned, when the dialog has released its icons; a handle that
  // still had pixels would be a leak.
  for (HICON icon : seen) EXPECT_EQ(IconPixels(icon), nullptr) << "released when the dialog closed";
}

TEST_F(AnimatedDialogTest, AboutShowsTheApplicationIconThenTwentyFourFrames) {
  // Begins with the eight frames of the password dialog and goes on with sixteen more.
  const std::vector<WORD> cycle = {121, 112, 113, 112, 121, 116, 117, 116, 121, 122, 123, 122,
                                   121, 126, 127, 126, 121, 122, 123, 122, 121, 122, 123, 122};
  std::vector<HICON> seen;
  // AboutDialog returns nothing, so the 0 only satisfies Run; whether the user closed it is told
  // by leftOpen.
  const Outcome outcome = Run("ABOUT", [this] { AboutDialog(owner_); return 0; }, [&](ScriptedDialog& d) {
    EXPECT_EQ(d.Text(IDC_ABOUT_NAME), "ZUPO - Tirravel");
    EXPECT_EQ(d.Text(IDC_ABOUT_VERSION), "Version 0.91");
    EXPECT_EQ(ShownFrame(d), kAppIconMark);
    d.Advance(99);
    EXPECT_EQ(ShownFrame(d), kAppIconMark);
    // Starting from 99 ms, the readings fall at 199, 299 and so on, each just before the next
    // tick, so every step still takes in exactly one tick.
    EXPECT_EQ(Frames(d, 48, &seen), Repeated(cycle, 2));
    d.PressEnter();
  });
  EXPECT_FALSE(outcome.leftOpen);
  for (HICON icon : seen) EXPECT_EQ(IconPixels(icon), nullptr) << "released when the dialog closed";
}

TEST_F(AnimatedDialogTest, AboutClosesByEnterEscapeAndSystemMenuChangingNothing) {
  // With known contents in place, any write to the profile would show in the comparison of the
  // whole text at the end.
  Put("[ZUPO]\nVersion=Version 0.91\n");
  const SettingsRecord before = Settings;
  for (auto close : {&ScriptedDialog::PressEnter, &ScriptedDialog::PressEscape,
                     &ScriptedDialog::CloseFromSystemMenu}) {
    const Outcome outcome =
        Run("ABOUT", [this] { AboutDialog(owner_); return 0; }, [&](ScriptedDialog& d) { (d.*close)(); });
    EXPECT_FALSE(outcome.leftOpen);
  }
  EXPECT_TRUE(SameBytes(Settings, before));
  EXPECT_EQ(Profile(), "[ZUPO]\nVersion=Version 0.91\n");
}

class PasswordDialogTest : public AnimatedDialogTest {};

TEST_F(PasswordDialogTest, ShowsThePasswordAndTheSaveFlag) {
  for (WORD flag : {0, 1}) {
    lstrcpyn(SavedPassword, "secret", kSettingsTextSize);
    SavePasswordFlag = flag;
    RunPassword([&](ScriptedDialog& d) {
      EXPECT_EQ(d.Text(IDC_PASSWORD), "secret");
      EXPECT_EQ(d.IsChecked(IDC_SAVEPASSWORD), flag != 0);
      EXPECT_EQ(d.FocusId(), IDC_PASSWORD);
      d.PressEscape();
    });
  }
}

TEST_F(PasswordDialogTest, OkWithTheBoxCheckedSavesTheScrambledPassword) {
  const Outcome outcome = RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "p@ss\x83p");  // Shift-JIS bytes pass as they are
    // SetUp leaves SavePasswordFlag at 0, so the box starts clear and this click checks it.
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(SavedPassword, "p@ss\x83p");
  EXPECT_EQ(SavePasswordFlag, 1);
  EXPECT_EQ(ProfileValue("Network", "SavePasswd"), "1");
  const std::string stored = ProfileValue("Network", "PASS");
  EXPECT_EQ(Profile().find("p@ss"), std::string::npos) << "never in the clear";
  // The scrambled form is not compared with a fixed text; what counts is that unscrambling it
  // gives back the password typed.
  char unscrambled[kSettingsTextSize];
  UnscramblePassword(stored.c_str(), unscrambled);
  EXPECT_STREQ(unscrambled, "p@ss\x83p");
  // The section is written with a capital W, while the lookups above ask for "Network": section
  // names are matched without regard to case.
  EXPECT_NE(Profile().find("[NetWork]"), std::string::npos);
}

TEST_F(PasswordDialogTest, OkWithTheBoxClearedRemovesASavedPassword) {
  Put("[Network]\nSavePasswd=1\nPASS=somethingscrambled\nHOST=pop.example.jp\n");
  // The box now starts checked, so the same click clears it.
  SavePasswordFlag = 1;
  const Outcome outcome = RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "typed");
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(SavedPassword, "typed");  // still used by the checks
  EXPECT_EQ(SavePasswordFlag, 0);
  EXPECT_EQ(ProfileValue("Network", "SavePasswd"), "0");
  // ProfileValue gives "<absent>" for a missing key, so an empty result means the key is there
  // without a value.
  EXPECT_EQ(ProfileValue("Network", "PASS"), "");  // present, empty
  EXPECT_NE(Profile().find("PASS=\n"), std::string::npos);
  EXPECT_EQ(ProfileValue("Network", "HOST"), "pop.example.jp");
}

TEST_F(PasswordDialogTest, SavingAnEmptyPasswordReadsBackEmpty) {
  const Outcome outcome = RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "");
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  // A kept empty password is stored as one character, unlike the empty PASS of a password that is
  // not kept.
  EXPECT_EQ(ProfileValue("Network", "PASS").size(), 1u);
  // Put there so that the empty text below must come from ReadSettings and not from the dialog run
  // before it.
  SavedPassword[0] = 'x';
  ReadSettings();
  EXPECT_EQ(SavePasswordFlag, 1);
  EXPECT_STREQ(SavedPassword, "");
}

TEST_F(PasswordDialogTest, CancelWritesNothingAndKeepsThePassword) {
  lstrcpyn(SavedPassword, "inuse", kSettingsTextSize);
  for (auto cancel : {&ScriptedDialog::PressEscape, &ScriptedDialog::CloseFromSystemMenu}) {
    const Outcome outcome = RunPassword([&](ScriptedDialog& d) {
      d.Type(IDC_PASSWORD, "other");
      d.Click(IDC_SAVEPASSWORD);
      (d.*cancel)();
    });
    EXPECT_EQ(outcome.result, 0);
  }
  EXPECT_STREQ(SavedPassword, "inuse");
  EXPECT_EQ(SavePasswordFlag, 0);
  // This test puts no profile in place, so the file would exist only if a cancelled dialog had
  // written it.
  EXPECT_FALSE(std::filesystem::exists(profile_));
}

TEST_F(PasswordDialogTest, FieldTakesNoMoreThanASavedPasswordCanHold) {
  // Longer than the limit by 20, so the field must drop the end of what is typed. The limit
  // applies while typing, which keeps the password in use and the saved one the same.
  const std::string typed(kMaxScrambledPasswordLength + 20, 'k');
  RunPassword([&](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, typed.c_str());
    EXPECT_EQ(d.Text(IDC_PASSWORD).size(), std::size_t(kMaxScrambledPasswordLength));
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  EXPECT_EQ(std::string(SavedPassword), typed.substr(0, kMaxScrambledPasswordLength));
  char unscrambled[kSettingsTextSize];
  UnscramblePassword(ProfileValue("Network", "PASS").c_str(), unscrambled);
  EXPECT_STREQ(unscrambled, SavedPassword);
}

// Where a Secret Service answers, a kept password goes there, under the
// account's attributes, and the profile keeps SavePasswd=1 without a PASS
// key; no longer kept, it leaves the keyring as well.
TEST_F(PasswordDialogTest, KeptPasswordGoesToTheKeyringAndLeavesNoPassInTheProfile) {
  // Has to exist before the dialog opens and to live until the last check, as the dialog's calls
  // are answered by it.
  FakeKeyring keyring;
  // The old PASS line is there to show that moving the password into the keyring also removes the
  // copy in the profile.
  Put("[Network]\nHOST=pop.example.jp\nUSER=taro\nSavePasswd=1\nPASS=oldscrambled\n");
  lstrcpyn(Settings.HOST, "pop.example.jp", kSettingsTextSize);
  lstrcpyn(Settings.USER, "taro", kSettingsTextSize);
  // The port is part of the account's key, which reads host:port:user; the same user on another
  // port would be another entry.
  Settings.Port = 995;
  RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "kept");
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  EXPECT_EQ(keyring.Secret("pop.example.jp:995:taro"), "kept");
  EXPECT_EQ(keyring.labels["pop.example.jp:995:taro"], "ZUPO: taro@pop.example.jp");
  EXPECT_EQ(ProfileValue("Network", "SavePasswd"), "1");
  EXPECT_EQ(Profile().find("PASS"), std::string::npos) << Profile();

  // States the starting point of the second run: the box is checked, so the click clears it and
  // the password is to be forgotten.
  SavePasswordFlag = 1;
  RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "typed");
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  // The removal may finish after the dialog has returned, so it is awaited for about a second at
  // most. "(none)" is the fake's answer when it holds no secret for the key.
  for (int i = 0; i < 200 && keyring.Secret("pop.example.jp:995:taro") != "(none)"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(keyring.Secret("pop.example.jp:995:taro"), "(none)");
  EXPECT_EQ(ProfileValue("Network", "SavePasswd"), "0");
}

// A keyring that does not answer holds neither the dialog nor the loop: the
// dialog closes at once, the loop runs on, and once the Timeout has passed
// the password is saved scrambled as without a keyring.
TEST_F(PasswordDialogTest, SilentKeyringCostsNoWaitAndEndsInTheScrambledPassword) {
  FakeKeyring keyring;
  // Longer than both the Timeout set below and the last time limit of the test, so a late answer
  // from the keyring cannot be what makes it pass.
  keyring.silence = std::chrono::seconds(3);
  NetworkTimeout = 1;
  const auto opened = std::chrono::steady_clock::now();
  RunPassword([](ScriptedDialog& d) {
    d.Type(IDC_PASSWORD, "patient");
    d.Click(IDC_SAVEPASSWORD);
    d.PressEnter();
  });
  // Below the Timeout of one second, so a dialog that waited for the keyring to time out would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - opened, std::chrono::milliseconds(900));
  EXPECT_STREQ(SavedPassword, "patient");
  // The sleep lets real time pass for the Timeout, and Advance lets the desktop's loop run so that
  // the fallback can be carried out. Both are needed; the loop ends as soon as a PASS key appears.
  for (int i = 0; i < 300 && ProfileValue("Network", "PASS") == "<absent>"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    desktop_.Advance(50);
  }
  // Less than the three seconds of silence, so the password was saved because the Timeout ran out
  // and not because the keyring answered at last.
  EXPECT_LT(std::chrono::steady_clock::now() - opened, std::chrono::milliseconds(2500));
  char unscrambled[kSettingsTextSize];
  UnscramblePassword(ProfileValue("Network", "PASS").c_str(), unscrambled);
  EXPECT_STREQ(unscrambled, "patient");
}

}  // namespace
