#include "settings/settings_io.h"

#include <cstring>

#include "temp_profile.h"

namespace {

using SettingsIoTest = TempProfileTest;

constexpr char kDefaultsAsSaved[] =
    "[Network]\nHOST=\nPort=110\nUSER=\nPollingTime=5\nSpoolCode=1\nSecurity=0\n\n"
    "[Icon]\nCaption=ZUPO - not connected\nAlwaysOnTop=0\n\n"
    "[PopUp]\npopup=1\nX=0\nY=0\nLocateMode=1\nBasePosition=1\nWidth=0\nHeight=0\nSizeMode=3\n"
    "OpenTime=10\nCloseNoMsg=1\nCloseButton=1\nV-ScrollBar=0\nH-ScrollBar=0\nDontMoveOff=1\n"
    "Format=%n%|%f%|%s\nFontFace=FixedSys\nFontSize=16\nWindowColor=ffffff\n"
    "ListForeground=000000\nListBackground=ffffff\n\n"
    "[Arrive]\nAnimation=1\nSpeed=100\nIconFile=\nCaption=ZUPO - %u@%h [%m\x92\xca]\nSound=0\n"
    "SoundFile=\nMoveTop=0\n\n"
    "[Empty]\nAnimation=1\nSpeed=100\nIconFile=\nCaption=ZUPO - %u@%h [no mail]\n";

TEST_F(SettingsIoTest, AbsentProfileReadsDefaultsWhichSaveInKeyOrder) {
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

TEST_F(SettingsIoTest, ReadsTheProfileAsWritten) {
  Put("[NetWork]\nSavePasswd=1\nPASS=>ZDCqZu[mZdN\nHOST=pop.example\nPort=-25536\nTimeout=15\n"
      "[network]\nUSER=taro\nSecurity=1\nCertFingerprint=AB:CD\n"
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
  EXPECT_STREQ(CertFingerprint, "AB:CD");
  const PopupSettings& popup = Settings.Arrive.PopupWindow;
  EXPECT_EQ(popup.X, -5);
  EXPECT_EQ(popup.FontSize, -12);
  EXPECT_STREQ(popup.Format, "%f");
  EXPECT_STREQ(popup.FontFace, "IPAGothic");
  EXPECT_EQ(popup.WindowColor, RGB(255, 128, 0));
  EXPECT_EQ(popup.ListBackground, RGB(255, 255, 255));
}

TEST_F(SettingsIoTest, PasswordIsNotReadWhileSavePasswdIsOff) {
  Put("[Network]\nSavePasswd=0\nPASS=>ZDCqZu[mZdN\n");
  ReadSettings();
  EXPECT_EQ(SavePasswordFlag, 0);
  EXPECT_STREQ(SavedPassword, "");
}

SettingsRecord UnusualRecord() {
  SettingsRecord r;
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
  std::strcpy(r.Empty.Caption, "");
  std::strcpy(r.Empty.IconFile, "empty.ico");
  r.Empty.Animation = 0;
  r.Empty.Speed = 1;
  r.AlwaysOnTop = 1;
  r.Security = SECURITY_TLS;
  return r;
}

TEST_F(SettingsIoTest, EverySavedValueReadsBack) {
  const SettingsRecord saved = UnusualRecord();
  ASSERT_EQ(SaveSettings(saved), TRUE);
  ReadSettings();
  EXPECT_EQ(std::memcmp(&Settings, &saved, sizeof saved), 0);
}

TEST_F(SettingsIoTest, SaveKeepsWhatItDoesNotWrite) {
  const std::string untouched =
      "\n[Misc]\nLog to File=1\n\n; senders\n[Alias]\ntaro@example.jp=\x91\xbe\x98Y\n\n"
      "[ZUPO]\nVersion=Version 0.91\nExtra=kept\n";
  Put("; my profile\n[NetWork]\nSavePasswd=1\nPASS=%=;.H\nHOST=old.example\nTimeout=30\n\n"
      "[Icon]\nX=-100\nY=200\n" + untouched);
  ReadSettings();
  std::strcpy(Settings.HOST, "new.example");
  ASSERT_EQ(SaveSettings(Settings), TRUE);
  const std::string text = Contents();
  EXPECT_EQ(text.substr(0, text.find("\n\n[Icon]")),
            "; my profile\n[NetWork]\nSavePasswd=1\nPASS=%=;.H\nHOST=new.example\nTimeout=30\n"
            "Port=110\nUSER=\nPollingTime=5\nSpoolCode=1\nSecurity=0");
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
  EXPECT_EQ(Contents(),
            "[ZUPO]\nVersion=Version 0.91\n[PopUp]\nFontSize=20\n\n"
            "[Network]\nHOST=pop.example\nPort=110\nUSER=taro\nPollingTime=10\nSpoolCode=1\nSecurity=0\n\n"
            "[Icon]\nCaption=ZUPO - not connected\nAlwaysOnTop=0\n");
}

TEST_F(SettingsIoTest, TrustedFingerprintIsWrittenAtOnceBesideTheOtherKeys) {
  Put("[NetWork]\nHOST=pop.example\nCertFingerprint=00:11\n[Icon]\nX=4\n");
  ReadSettings();
  EXPECT_EQ(StoreCertFingerprint("AB:CD:EF"), TRUE);
  EXPECT_STREQ(CertFingerprint, "AB:CD:EF");
  EXPECT_EQ(Contents(), "[NetWork]\nHOST=pop.example\nCertFingerprint=AB:CD:EF\n[Icon]\nX=4\n");
  ReadSettings();
  EXPECT_STREQ(CertFingerprint, "AB:CD:EF");
}

TEST_F(SettingsIoTest, VersionStampCreatesTheProfile) {
  EXPECT_EQ(StampVersion(), TRUE);
  EXPECT_EQ(Contents(), "[ZUPO]\nVersion=Version 0.91\n");
  EXPECT_EQ(StampVersion(), TRUE);
  EXPECT_EQ(Contents(), "[ZUPO]\nVersion=Version 0.91\n");
}

}  // namespace
