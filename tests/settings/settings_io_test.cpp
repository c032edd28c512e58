/*
 * Checks how the settings globals and the profile file follow each other. Tests write a profile,
 * call the read, save or record functions and compare either the globals or the exact file text;
 * ReadSettings takes everything from the file named by ProfilePath, so a second read shows what
 * was really stored. Saving changes single keys inside an existing file, which is why many cases
 * look at what stays as it was. Child processes serve where saves must overlap, where a writer
 * must die midway, or where the state of a whole process is examined.
 */
#include "settings/settings_io.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/store/profile.h"
#include "settings/password_scrambler.h"
#include "settings/profile_values.h"
#include "settings/saved_password.h"
#include "temp_profile.h"

namespace {

using SettingsIoTest = TempProfileTest;

// Runs body in a child process; its exit status.
template <class Body>
pid_t InChild(Body body) {
  // Returns at once with the child's id, or -1 if the fork failed, so the caller has to wait for
  // the child. The child inherits ProfilePath and the other globals as they are now; its later
  // changes to them stay its own. _exit keeps it from returning into the test runner or running
  // the parent's exit handlers.
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return child;
}

bool ExitedCleanly(pid_t child) {
  int status = 0;
  // Blocks until the child ends and also reaps it, so it can be asked once per child. Death by a
  // signal counts as failure, just as a nonzero exit status does.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The exact text of a first save, with sections and keys in writing order. SavePasswd, PASS,
// Timeout, CertFingerprint and Log to File are not in it, because SaveSettings leaves those keys
// alone.
constexpr char kDefaultsAsSaved[] =
    "[Network]\nHOST=\nPort=110\nUSER=\nPollingTime=5\nSpoolCode=1\nSecurity=0\nFastCheck=0\n\n"
    "[Icon]\nCaption=ZUPO - not connected\nAlwaysOnTop=0\n\n"
    "[PopUp]\npopup=1\nX=0\nY=0\nLocateMode=1\nBasePosition=1\nWidth=0\nHeight=0\nSizeMode=3\n"
    "OpenTime=10\nCloseNoMsg=1\nCloseButton=1\nV-ScrollBar=0\nH-ScrollBar=0\nDontMoveOff=1\n"
    "Format=%n%|%f%|%s\nFontFace=FixedSys\nFontSize=16\nWindowColor=ffffff\n"
    "ListForeground=000000\nListBackground=ffffff\n\n"
    "[Arrive]\nAnimation=1\nSpeed=100\nIconFile=\nCaption=ZUPO - %u@%h [%m\x92\xca]\nSound=0\n"
    "SoundFile=\nMoveTop=0\nNotify=0\n\n"
    "[Empty]\nAnimation=1\nSpeed=100\nIconFile=\nCaption=ZUPO - %u@%h [no mail]\n";

TEST_F(SettingsIoTest, AbsentProfileReadsDefaultsWhichSaveInKeyOrder) {
  // No profile has been written yet, so these values are the defaults. The fixture set
  // NetworkTimeout to 0, which makes the 60 below proof that the read assigned it.
  ReadSettings();
  EXPECT_EQ(SavePasswordFlag, 0);
  EXPECT_STREQ(SavedPassword, "");
  EXPECT_EQ(LogToFileFlag, 0);
  EXPECT_EQ(NetworkTimeout, 60);
  EXPECT_STREQ(CertFingerprint, "");
  EXPECT_EQ(Settings.Arrive.PopupWindow.WindowColor, RGB(255, 255, 255));
  EXPECT_EQ(Settings.Arrive.PopupWindow.ListForeground, RGB(0, 0, 0));
  EXPECT_EQ(Settings.Arrive.PopupWindow.ListBackground, RGB(255, 255, 255));
  EXPECT_EQ(SaveSettings(Settings), TRUE);
  EXPECT_EQ(Contents(), kDefaultsAsSaved);
}

// Only an absent key or exactly "0" is plain: whatever else a hand-edited
// profile says, the password does not go out in the clear.
TEST_F(SettingsIoTest, SecurityIsPlainOnlyForZeroOrAbsent) {
  // The text decides, not its number: 00 and -0 are zero as numbers and 65536 would wrap to 0 in
  // sixteen bits, yet all three must give TLS. Blanks around the value do not count, so " 0 " is
  // still plain.
  const struct {
    const char* value;  // null: key absent
    std::uint16_t expected;
  } cases[] = {
      {nullptr, SECURITY_NONE}, {"0", SECURITY_NONE},   {" 0 ", SECURITY_NONE},
      {"1", SECURITY_STLS},     {"2", SECURITY_TLS},    {"TLS", SECURITY_TLS},
      {"SSL/TLS", SECURITY_TLS}, {"yes", SECURITY_TLS}, {"", SECURITY_TLS},
      {"0x2", SECURITY_TLS},    {"65536", SECURITY_TLS}, {"00", SECURITY_TLS},
      {"-0", SECURITY_TLS},     {"3", SECURITY_TLS},
  };
  for (const auto& c : cases) {
    Put(c.value ? std::string("[Network]\nSecurity=") + c.value + "\n" : "[Network]\n");
    ReadSettings();
    EXPECT_EQ(Settings.Security, c.expected) << (c.value ? c.value : "(absent)");
  }
  for (std::uint16_t security : {SECURITY_NONE, SECURITY_STLS, SECURITY_TLS}) {
    Settings.Security = security;
    ASSERT_EQ(SaveSettings(Settings), TRUE);
    // A value none of the cases expects, so the check passes only if the read really sets the
    // field.
    Settings.Security = 99;
    ReadSettings();
    EXPECT_EQ(Settings.Security, security);
  }
}

TEST_F(SettingsIoTest, ReadsTheProfileAsWritten) {
  // Section names match in any case and same-named sections act as one: HOST comes from [NetWork],
  // USER from [network] and FontFace from [Popup]. The value of PASS starts after the first equals
  // sign and unscrambles to "password". Port holds the older signed form, and 65536 - 25536 =
  // 40000.
  Put("[NetWork]\nSavePasswd=1\nPASS=>ZDCqZu[mZdN\nHOST=pop.example\nPort=-25536\nTimeout=15\n"
      "[network]\nUSER=taro\nSecurity=1\nFastCheck=1\nCertFingerprint=AB:CD\n"
      "[PopUp]\nX=-5\nFontSize=-12\nFormat=%f\nWindowColor=FF8000\n"
      "[Popup]\nFontFace=IPAGothic\n"
      "[Misc]\nLog to File=1\n");
  ReadSettings();
  EXPECT_EQ(SavePasswordFlag, 1);
  EXPECT_STREQ(SavedPassword, "password");
  EXPECT_EQ(LogToFileFlag, 1);
  EXPECT_EQ(NetworkTimeout, 15);
  EXPECT_STREQ(Settings.HOST, "pop.example");
  EXPECT_STREQ(Settings.USER, "taro");
  EXPECT_EQ(Settings.Port, 40000);
  EXPECT_EQ(Settings.Security, SECURITY_STLS);
  EXPECT_EQ(Settings.FastCheck, 1);
  EXPECT_STREQ(CertFingerprint, "AB:CD");
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  EXPECT_EQ(popup.X, -5);
  EXPECT_EQ(popup.FontSize, -12);
  EXPECT_STREQ(popup.Format, "%f");
  EXPECT_STREQ(popup.FontFace, "IPAGothic");
  EXPECT_EQ(popup.WindowColor, RGB(255, 128, 0));
  EXPECT_EQ(popup.ListBackground, RGB(255, 255, 255));
}

// Once the settings (and with them the password) are read, a crash writes no
// core file: both programs read the settings before they hold a password.
TEST_F(SettingsIoTest, ReadingTheSettingsMakesTheProcessNonDumpable) {
  // The dump flag and the core limit belong to the process, so the child inspects its own and
  // reports through its exit status: 0 only if both calls worked and both values are 0.
  const pid_t child = InChild([] {
    ReadSettings();
    rlimit core{};
    return prctl(PR_GET_DUMPABLE) == 0 && getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur == 0 ? 0 : 1;
  });
  EXPECT_TRUE(ExitedCleanly(child));
}

TEST_F(SettingsIoTest, PasswordIsNotReadWhileSavePasswdIsOff) {
  // PASS holds a readable password here, so the empty result below is due to the flag alone.
  Put("[Network]\nSavePasswd=0\nPASS=>ZDCqZu[mZdN\n");
  ReadSettings();
  EXPECT_EQ(SavePasswordFlag, 0);
  EXPECT_STREQ(SavedPassword, "");
}

// A record whose fields differ from the defaults in kDefaultsAsSaved, so a key that is not saved
// or not read shows up as a difference. Several values sit at the ends of their ranges, such as X
// = -32768, Y = 32767 and Height = 65535. A new field needs a value here that is not its default,
// or the round trip proves nothing about it.
SettingsRecord UnusualRecord() {
  SettingsRecord r;
  // Clears padding and the bytes behind each string's end as well, because the tests compare whole
  // records with memcmp.
  std::memset(&r, 0, sizeof r);
  std::strcpy(r.HOST, "192.0.2.1");
  std::strcpy(r.USER, "\x91\xbe\x98Y");
  r.Port = 40000;
  r.PollingTime = 60;
  r.SpoolCode = 3;
  std::strcpy(r.Caption, "off");
  std::strcpy(r.Arrive.Caption, "%m");
  std::strcpy(r.Arrive.IconFile, "/icons/MAIL00.ICO");
  r.Arrive.Animation = 0;
  r.Arrive.Speed = 6000;
  r.Arrive.popup = 0;
  PopupSettings& p = r.Arrive.PopupWindow;
  p.X = -32768;
  p.Y = 32767;
  p.LocateMode = 2;
  p.BasePosition = 4;
  p.Width = 640;
  p.Height = 65535;
  p.SizeMode = 1;
  p.OpenTime = 3600;
  p.CloseNoMsg = 0;
  p.CloseButton = 0;
  p.VScrollBar = 1;
  p.HScrollBar = 1;
  p.DontMoveOff = 0;
  std::strcpy(p.Format, "%20n%|%s");
  std::strcpy(p.FontFace, "IPAGothic");
  p.FontSize = -13;
  p.WindowColor = RGB(1, 2, 3);
  p.ListForeground = RGB(0xab, 0xcd, 0xef);
  p.ListBackground = RGB(0, 0, 0);
  r.Arrive.Sound = 1;
  std::strcpy(r.Arrive.SoundFile, "new mail.wav");
  r.Arrive.MoveTop = 1;
  r.Arrive.Notify = 1;
  // The default caption is not empty, so this checks that an empty value in the file stays empty
  // and is not taken for an absent key.
  std::strcpy(r.Empty.Caption, "");
  std::strcpy(r.Empty.IconFile, "empty.ico");
  r.Empty.Animation = 0;
  r.Empty.Speed = 1;
  r.AlwaysOnTop = 1;
  r.Security = SECURITY_TLS;
  r.FastCheck = 1;
  return r;
}

TEST_F(SettingsIoTest, EverySavedValueReadsBack) {
  const SettingsRecord saved = UnusualRecord();
  ASSERT_EQ(SaveSettings(saved), TRUE);
  ReadSettings();
  // Compares every byte, including those after a string's terminator, so ReadSettings must leave
  // no remains of longer texts there.
  EXPECT_EQ(std::memcmp(&Settings, &saved, sizeof saved), 0);
}

// The port is written as the number the user typed; the signed fields keep
// their sign. (Older files hold the port as negative text: read above.)
TEST_F(SettingsIoTest, PortIsWrittenAsUnsignedDecimal) {
  SettingsRecord saved = UnusualRecord();
  // Above 32767 on purpose: written as a signed number it would come out as 34199 - 65536 =
  // -31337. The line breaks in the searches below make them match whole lines.
  saved.Port = 34199;
  saved.Arrive.PopupWindow.X = -5;
  ASSERT_EQ(SaveSettings(saved), TRUE);
  const std::string text = Contents();
  EXPECT_NE(text.find("\nPort=34199\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nX=-5\n"), std::string::npos) << text;
  ReadSettings();
  EXPECT_EQ(Settings.Port, 34199);
  EXPECT_EQ(Settings.Arrive.PopupWindow.X, -5);
}

TEST_F(SettingsIoTest, SaveKeepsWhatItDoesNotWrite) {
  const std::string untouched =
      "\n[Misc]\nLog to File=1\n\n; senders\n[Alias]\ntaro@example.jp=\x91\xbe\x98Y\n\n"
      "[ZUPO]\nVersion=Version 0.91\nExtra=kept\n";
  // The profile mixes keys that SaveSettings writes with comments, keys and sections that it does
  // not. The value of PASS itself contains an equals sign and must survive unchanged.
  Put("; my profile\n[NetWork]\nSavePasswd=1\nPASS=%=;.H\nHOST=old.example\nTimeout=30\n\n"
      "[Icon]\nX=-100\nY=200\n" + untouched);
  ReadSettings();
  std::strcpy(Settings.HOST, "new.example");
  ASSERT_EQ(SaveSettings(Settings), TRUE);
  const std::string text = Contents();
  // HOST is replaced where it stands, and missing keys join the end of their section, before the
  // blank line. The section keeps its spelling [NetWork]; no second [Network] may appear.
  EXPECT_EQ(text.substr(0, text.find("\n\n[Icon]")),
            "; my profile\n[NetWork]\nSavePasswd=1\nPASS=%=;.H\nHOST=new.example\nTimeout=30\n"
            "Port=110\nUSER=\nPollingTime=5\nSpoolCode=1\nSecurity=0\nFastCheck=0");
  // A search and not a comparison of the whole text, because the sections the profile lacked are
  // added as well.
  EXPECT_NE(text.find("\n\n[Icon]\nX=-100\nY=200\nCaption=ZUPO - not connected\nAlwaysOnTop=0\n" +
                      untouched),
            std::string::npos);
}

TEST_F(SettingsIoTest, SavingTheGeneralSettingsWritesOnlyTheirTwoSections) {
  Put("[ZUPO]\nVersion=Version 0.91\n[PopUp]\nFontSize=20\n");
  ReadSettings();
  std::strcpy(Settings.HOST, "pop.example");
  std::strcpy(Settings.USER, "taro");
  Settings.PollingTime = 10;
  Settings.Arrive.PopupWindow.FontSize = 30;  // not the dialog's: stays unsaved
  ASSERT_EQ(SaveGeneralSettings(Settings), TRUE);
  // Existing sections stay in place and in front, while the two that were missing are appended,
  // each after a blank line.
  EXPECT_EQ(Contents(),
            "[ZUPO]\nVersion=Version 0.91\n[PopUp]\nFontSize=20\n\n"
            "[Network]\nHOST=pop.example\nPort=110\nUSER=taro\nPollingTime=10\nSpoolCode=1\nSecurity=0\n"
            "FastCheck=0\n\n"
            "[Icon]\nCaption=ZUPO - not connected\nAlwaysOnTop=0\n");
}

TEST_F(SettingsIoTest, TrustedFingerprintIsWrittenAtOnceBesideTheOtherKeys) {
  Put("[NetWork]\nHOST=pop.example\nCertFingerprint=00:11\n[Icon]\nX=4\n");
  ReadSettings();
  // One call updates both the global and the file, with no SaveSettings in between, and replaces
  // the old value in its place.
  EXPECT_EQ(StoreCertFingerprint("AB:CD:EF"), TRUE);
  EXPECT_STREQ(CertFingerprint, "AB:CD:EF");
  EXPECT_EQ(Contents(), "[NetWork]\nHOST=pop.example\nCertFingerprint=AB:CD:EF\n[Icon]\nX=4\n");
  ReadSettings();
  EXPECT_STREQ(CertFingerprint, "AB:CD:EF");
}

TEST_F(SettingsIoTest, VersionStampCreatesTheProfile) {
  EXPECT_EQ(StampVersion(), TRUE);
  EXPECT_EQ(Contents(), "[ZUPO]\nVersion=Version 0.91\n");
  // A second stamp replaces the key and does not add another, so the file stays the same byte for
  // byte.
  EXPECT_EQ(StampVersion(), TRUE);
  EXPECT_EQ(Contents(), "[ZUPO]\nVersion=Version 0.91\n");
}

// Two programs on one profile: one saves its settings again and again while
// the other writes keys of its own (the icon position, a password, others).
// Whatever the interleaving, neither loses what the other wrote.
TEST_F(SettingsIoTest, TwoProcessesSavingAtOnceLoseNothing) {
  Put("[ZUPO]\nVersion=Version 0.91\n");
  constexpr int kRounds = 40;
  const SettingsRecord saved = UnusualRecord();
  const pid_t saver = InChild([&] {
    for (int i = 0; i < kRounds; ++i) {
      if (SaveSettings(saved) != TRUE) return 1;
    }
    return 0;
  });
  // Each round adds a key of its own, so an update lost at any point leaves a gap that later
  // rounds do not hide. X in [Icon] is not among the keys SaveSettings writes, so only this child
  // changes it.
  const pid_t keyWriter = InChild([&] {
    for (int i = 0; i < kRounds; ++i) {
      const std::string key = "Key" + std::to_string(i);
      if (WritePrivateProfileString("Extra", key.c_str(), "1", ProfilePath) != TRUE) return 1;
      if (WriteProfileInt("Icon", "X", std::int16_t(i)) != TRUE) return 1;
    }
    return 0;
  });
  // A failed fork gives -1, which waitpid would take to mean any child, so this comes before the
  // waiting.
  ASSERT_GE(saver, 0);
  ASSERT_GE(keyWriter, 0);
  EXPECT_TRUE(ExitedCleanly(saver));
  EXPECT_TRUE(ExitedCleanly(keyWriter));

  ReadSettings();
  EXPECT_EQ(std::memcmp(&Settings, &saved, sizeof saved), 0);
  for (int i = 0; i < kRounds; ++i) {
    const std::string key = "Key" + std::to_string(i);
    EXPECT_EQ(GetPrivateProfileInt("Extra", key.c_str(), 0, ProfilePath), 1u) << key << " lost";
  }
  // The last round writes 40 - 1 = 39, and nothing may bring back an earlier number afterwards.
  EXPECT_EQ(GetPrivateProfileInt("Icon", "X", -1, ProfilePath), UINT(kRounds - 1));
  char version[kSettingsTextSize];
  GetPrivateProfileString("ZUPO", "Version", "", version, sizeof version, ProfilePath);
  EXPECT_STREQ(version, "Version 0.91");
}

// A writer killed in the middle of a save leaves at most its temporary copy
// (which holds the scrambled password); the next write removes it and the
// profile itself is always whole.
TEST_F(SettingsIoTest, WriterKilledDuringSaveLeavesNoCopyAfterTheNextWrite) {
  Put("[NetWork]\nSavePasswd=1\nPASS=>ZDCqZu[mZdN\n");
  // Lets the parent wait until the first save is complete; before that the profile would not yet
  // hold the record compared at the end.
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const SettingsRecord saved = UnusualRecord();
  const pid_t saver = InChild([&] {
    SaveSettings(saved);
    if (write(started[1], "s", 1) != 1) return 1;
    // Saves the same record without end, so the kill can land at any point of a save. Whichever
    // save was the last to finish, the profile must equal saved.
    for (;;) SaveSettings(saved);
  });
  char byte = 0;
  ASSERT_EQ(read(started[0], &byte, 1), 1);
  // SIGKILL cannot be caught, so the child gets no chance to tidy up. The wait that follows makes
  // sure it is gone before the directory is examined.
  kill(saver, SIGKILL);
  waitpid(saver, nullptr, 0);
  close(started[0]);
  close(started[1]);
  // What a writer killed between creating and renaming its copy leaves, for
  // this profile and for another one beside it.
  const std::string leftover = (root_ / ".ZUPO.INI.a1B2c3").string();
  // Where the kill lands is chance, so the leftovers are planted by hand and the clean-up is
  // tested on every run.
  const std::string otherLeftover = (root_ / ".OTHER.INI.a1B2c3").string();
  std::ofstream(leftover) << "PASS=>ZDCqZu[mZdN\n";
  std::ofstream(otherLeftover) << "x";

  // Writing one unrelated key is enough to clear this profile's leftovers. The match is by profile
  // name, so the copy beside it, which belongs to .OTHER.INI, has to stay.
  ASSERT_EQ(WriteProfileInt("Icon", "X", 5), TRUE);
  for (const auto& entry : std::filesystem::directory_iterator(root_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".ZUPO.INI.")) << entry.path();
  }
  EXPECT_TRUE(std::filesystem::exists(otherLeftover));
  ReadSettings();
  EXPECT_EQ(std::memcmp(&Settings, &saved, sizeof saved), 0);
  EXPECT_STREQ(SavedPassword, "password");
}

// A profile that holds a password ends owner-only whichever key is written.
TEST_F(SettingsIoTest, ProfileHoldingAPasswordEndsOwnerOnly) {
  Put("[NetWork]\nSavePasswd=1\nPASS=>ZDCqZu[mZdN\n");
  // Opened up again before each write, because the write before has already narrowed the mode and
  // would hide one that does not.
  chmod(path_.c_str(), 0644);
  ASSERT_EQ(WriteProfileInt("Icon", "X", 5), TRUE);
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0600));
  chmod(path_.c_str(), 0644);
  ASSERT_EQ(SaveSettings(Settings), TRUE);
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0600));
  chmod(path_.c_str(), 0644);
  ASSERT_EQ(StampVersion(), TRUE);
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0600));

  Put("[NetWork]\nSavePasswd=0\nPASS=\n");  // no secret: the mode stays
  // Put rewrites the existing file and keeps its mode, which is still 0600 here, so it has to be
  // widened first.
  chmod(path_.c_str(), 0644);
  ASSERT_EQ(WriteProfileInt("Icon", "X", 6), TRUE);
  EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0644));
}

// The password is kept, dropped or forgotten in one write each, and the
// profile is its owner's alone from then on, whichever it was.
TEST_F(SettingsIoTest, RecordingThePasswordWritesBothKeysAndLeavesTheProfileOwnerOnly) {
  char scrambled[kSettingsTextSize];
  ScramblePassword("password", scrambled);
  // PASS holds text only when the keyring has no service. With the password in the keyring the key
  // is removed and SavePasswd stays 1; not keeping it empties PASS, and forgetting it removes the
  // key.
  const struct {
    const char* name;
    BOOL (*record)();
    std::string expected;
  } cases[] = {
      {"KeptInTheProfile", [] { return RecordSavedPassword("password", KeyringStatus::NoService); },
       std::string("[Network]\nHOST=h\nPASS=") + scrambled + "\nSavePasswd=1\n"},
      {"KeptInTheKeyring", [] { return RecordSavedPassword("password", KeyringStatus::Done); },
       "[Network]\nHOST=h\nSavePasswd=1\n"},
      {"NotKept", [] { return RecordNoSavedPassword(); }, "[Network]\nHOST=h\nPASS=\nSavePasswd=0\n"},
      {"Forgotten", [] { return RecordForgottenPassword(); }, "[Network]\nHOST=h\nSavePasswd=0\n"},
  };
  for (const auto& c : cases) {
    // An old password is already there, so each case also shows that it does not survive. The mode
    // must end at 0600 even where no password remains, unlike after a plain key write.
    Put("[Network]\nHOST=h\nPASS=old\n");
    chmod(path_.c_str(), 0644);
    ASSERT_EQ(c.record(), TRUE) << c.name;
    EXPECT_EQ(Contents(), c.expected) << c.name;
    EXPECT_EQ(std::filesystem::status(path_).permissions(), std::filesystem::perms(0600)) << c.name;
  }
}

}  // namespace
