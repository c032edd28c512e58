// Where each field of the settings record lives in the profile, in the
// order the save-settings command writes them. ReadSettings and
// SaveSettings walk this one list.
#pragma once

#include "platform/core/types.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

struct SettingsKey {
  const char* readSection;
  const char* writeSection;
  const char* key;
};

// The saved password ([Network] PASS, scrambled) and whether it is kept.
inline constexpr char kPasswordKey[] = "PASS";
inline constexpr char kSavePasswordKey[] = "SavePasswd";

inline constexpr char kDefaultLineFormat[] = "%n%|%f%|%s";
inline constexpr char kDefaultFontFace[] = "FixedSys";
inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

// Marks [Network] Security, a number whose text is judged whole when read
// (ReadProfileSecurity: absent is SECURITY_NONE) and written as decimal.
struct SecurityDefault {};

// Marks a text key beyond the original set whose profile line exists only
// while it has a value (or had one): an empty value is not written to a
// profile that lacks the key.
struct OptionalText {};

// Marks [Network] Port, written as unsigned decimal so that 34199 stays
// 34199 in the file; negative text from older files still reads back right.
struct UnsignedDefault {
  int value;
};

// Calls visit(key, field, default) for every field. Record is SettingsRecord
// or const SettingsRecord; defaults are const char* for texts, int for
// integers, COLORREF for colours, SecurityDefault for Security,
// UnsignedDefault for Port and OptionalText for keys that stay out of a
// profile while empty.
template <class Record, class Visit>
void ForEachSettingsKey(Record& r, Visit&& visit) {
  auto& a = r.Arrive;
  auto& p = r.Arrive.PopupWindow;
  auto& e = r.Empty;
  visit(SettingsKey{"Network", "Network", "HOST"}, r.HOST, "");
  visit(SettingsKey{"Network", "Network", "Port"}, r.Port, UnsignedDefault{110});
  visit(SettingsKey{"Network", "Network", "USER"}, r.USER, "");
  visit(SettingsKey{"Network", "Network", "PollingTime"}, r.PollingTime, 5);
  visit(SettingsKey{"Network", "Network", "SpoolCode"}, r.SpoolCode, 1);
  visit(SettingsKey{"Network", "Network", "Security"}, r.Security, SecurityDefault{});
  visit(SettingsKey{"Network", "Network", "FastCheck"}, r.FastCheck, 0);
  visit(SettingsKey{"Network", "Network", "PasswordCommand"}, r.PasswordCommand, OptionalText{});
  visit(SettingsKey{"Network", "Network", "Auth"}, r.Auth, OptionalText{});
  visit(SettingsKey{"Icon", "Icon", "Caption"}, r.Caption, texts::kDefaultNotConnectedCaption);
  visit(SettingsKey{"Icon", "Icon", "AlwaysOnTop"}, r.AlwaysOnTop, 0);
  visit(SettingsKey{"PopUp", "PopUp", "popup"}, a.popup, 1);
  visit(SettingsKey{"PopUp", "PopUp", "X"}, p.X, 0);
  visit(SettingsKey{"PopUp", "PopUp", "Y"}, p.Y, 0);
  visit(SettingsKey{"PopUp", "PopUp", "LocateMode"}, p.LocateMode, 1);
  visit(SettingsKey{"PopUp", "PopUp", "BasePosition"}, p.BasePosition, 1);
  visit(SettingsKey{"PopUp", "PopUp", "Width"}, p.Width, 0);
  visit(SettingsKey{"PopUp", "PopUp", "Height"}, p.Height, 0);
  visit(SettingsKey{"PopUp", "PopUp", "SizeMode"}, p.SizeMode, 3);
  visit(SettingsKey{"PopUp", "PopUp", "OpenTime"}, p.OpenTime, 10);
  visit(SettingsKey{"PopUp", "PopUp", "CloseNoMsg"}, p.CloseNoMsg, 1);
  visit(SettingsKey{"PopUp", "PopUp", "CloseButton"}, p.CloseButton, 1);
  visit(SettingsKey{"PopUp", "PopUp", "V-ScrollBar"}, p.VScrollBar, 0);
  visit(SettingsKey{"PopUp", "PopUp", "H-ScrollBar"}, p.HScrollBar, 0);
  visit(SettingsKey{"PopUp", "PopUp", "DontMoveOff"}, p.DontMoveOff, 1);
  visit(SettingsKey{"Popup", "PopUp", "Format"}, p.Format, kDefaultLineFormat);
  visit(SettingsKey{"Popup", "PopUp", "FontFace"}, p.FontFace, kDefaultFontFace);
  visit(SettingsKey{"PopUp", "PopUp", "FontSize"}, p.FontSize, 16);
  visit(SettingsKey{"PopUp", "PopUp", "WindowColor"}, p.WindowColor, kWhite);
  visit(SettingsKey{"PopUp", "PopUp", "ListForeground"}, p.ListForeground, kBlack);
  visit(SettingsKey{"PopUp", "PopUp", "ListBackground"}, p.ListBackground, kWhite);
  visit(SettingsKey{"Arrive", "Arrive", "Animation"}, a.Animation, 1);
  visit(SettingsKey{"Arrive", "Arrive", "Speed"}, a.Speed, 100);
  visit(SettingsKey{"Arrive", "Arrive", "IconFile"}, a.IconFile, "");
  visit(SettingsKey{"Arrive", "Arrive", "Caption"}, a.Caption, texts::kDefaultArriveCaption);
  visit(SettingsKey{"Arrive", "Arrive", "Sound"}, a.Sound, 0);
  visit(SettingsKey{"Arrive", "Arrive", "SoundFile"}, a.SoundFile, "");
  visit(SettingsKey{"Arrive", "Arrive", "MoveTop"}, a.MoveTop, 0);
  visit(SettingsKey{"Arrive", "Arrive", "Notify"}, a.Notify, 0);
  visit(SettingsKey{"Empty", "Empty", "Animation"}, e.Animation, 1);
  visit(SettingsKey{"Empty", "Empty", "Speed"}, e.Speed, 100);
  visit(SettingsKey{"Empty", "Empty", "IconFile"}, e.IconFile, "");
  visit(SettingsKey{"Empty", "Empty", "Caption"}, e.Caption, texts::kDefaultEmptyCaption);
}
