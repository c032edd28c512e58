// The one record of all user settings and the profile values kept beside it.
// Fields are named by their profile keys and stand in the order the keys are
// saved, so the record reads like the file; the nested groups are what the
// dialogs copy as units.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

constexpr int kSettingsTextSize = 256;  // text fields hold at most 255 bytes
constexpr int kProfilePathSize = 128;   // ProfilePath holds at most 127 bytes

// [PopUp] X through ListBackground: edited by the pop-up dialog.
struct PopupSettings {
  std::int16_t X;
  std::int16_t Y;
  std::uint16_t LocateMode;    // 1 fixed position, 2 previous position
  std::uint16_t BasePosition;  // 1 top left, 2 top right, 3 bottom left, 4 bottom right
  std::uint16_t Width;
  std::uint16_t Height;
  std::uint16_t SizeMode;  // 1 fixed size, 2 previous size, 3 fitted to the list
  std::uint16_t OpenTime;  // seconds, 0 never closes by itself
  std::uint16_t CloseNoMsg;
  std::uint16_t CloseButton;
  std::uint16_t VScrollBar;  // "V-ScrollBar"
  std::uint16_t HScrollBar;  // "H-ScrollBar"
  std::uint16_t DontMoveOff;
  char Format[kSettingsTextSize];
  char FontFace[kSettingsTextSize];
  std::int16_t FontSize;
  COLORREF WindowColor;
  COLORREF ListForeground;
  COLORREF ListBackground;
};

// [Arrive] Caption through Notify: edited by the arrival dialog.
struct ArriveSettings {
  char Caption[kSettingsTextSize];
  char IconFile[kSettingsTextSize];  // "*00.ICO" names an animation
  std::uint16_t Animation;
  std::uint16_t Speed;  // milliseconds per frame
  std::uint16_t popup;  // [PopUp] popup: show the list when mail is found
  PopupSettings PopupWindow;  // the [PopUp] keys of the list window
  std::uint16_t Sound;
  char SoundFile[kSettingsTextSize];
  std::uint16_t MoveTop;
  std::uint16_t Notify;  // a desktop notification for new mail
};

// [Empty] Caption through Speed: edited by the empty-mailbox dialog.
struct EmptySettings {
  char Caption[kSettingsTextSize];
  char IconFile[kSettingsTextSize];
  std::uint16_t Animation;
  std::uint16_t Speed;
};

struct SettingsRecord {
  char HOST[kSettingsTextSize];
  char USER[kSettingsTextSize];
  std::uint16_t Port;
  std::uint16_t PollingTime;  // minutes
  std::uint16_t SpoolCode;    // 1 JIS, 2 Shift-JIS, 3 EUC
  char Caption[kSettingsTextSize];  // [Icon] Caption: the not-connected caption
  ArriveSettings Arrive;
  EmptySettings Empty;
  std::uint16_t AlwaysOnTop;  // [Icon] AlwaysOnTop
  std::uint16_t Security;     // [Network] Security: SECURITY_NONE, _STLS or _TLS
  // [Network] FastCheck: 1 asks CAPA after login and, where the server offers
  // them, lists UIDL to reuse the headers of known messages and pipelines the
  // TOPs; 0 keeps the plain conversation.
  std::uint16_t FastCheck;
  // [Network] PasswordCommand: a command line run through /bin/sh before
  // each check; the first line it prints is the password (or token). Empty:
  // the typed or saved password.
  char PasswordCommand[kSettingsTextSize];
  // [Network] Auth: USER (or empty), PLAIN, XOAUTH2 or OAUTHBEARER
  // (settings/auth_mechanism.h).
  char Auth[kSettingsTextSize];
};

// How the connection is protected. Any other value counts as SECURITY_TLS,
// so that a mistyped profile never sends the password in the clear.
constexpr std::uint16_t SECURITY_NONE = 0;  // plain POP3
constexpr std::uint16_t SECURITY_STLS = 1;  // STLS after the greeting (RFC 2595)
constexpr std::uint16_t SECURITY_TLS = 2;   // TLS from the start (RFC 8314)

extern SettingsRecord Settings;
extern char ProfilePath[kProfilePathSize];  // full path, or the bare default name
extern char SavedPassword[kSettingsTextSize];
extern std::uint16_t SavePasswordFlag;  // [Network] SavePasswd
extern std::uint16_t LogToFileFlag;     // [Misc] Log to File
extern std::uint16_t NetworkTimeout;    // [Network] Timeout, seconds
// [Network] CertFingerprint: the SHA-256 fingerprint of the one server
// certificate the user chose to trust although it did not verify.
extern char CertFingerprint[kSettingsTextSize];
