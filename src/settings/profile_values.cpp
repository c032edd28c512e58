/*
 * Converts integers, colours and the Security setting between their values and their texts in the
 * profile. The write functions use the same text forms that are offered to callers, so a value
 * formatted elsewhere matches what gets written. Before a write, SecretOfProfile looks into the
 * profile for a stored password and marks the write accordingly. ProfilePath must be set before
 * anything here reads or writes.
 */
#include "settings/profile_values.h"

#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_keys.h"
#include "settings/settings_record.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The caller's buffer needs room for six digits and the terminator.
void FormatColor(COLORREF color, char* text) {
  wsprintf(text, "%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

std::string ProfileIntText(std::int16_t value) {
  char text[kSettingsTextSize];
  wsprintf(text, "%d", value);
  return text;
}

std::string ProfileUnsignedText(std::uint16_t value) {
  char text[kSettingsTextSize];
  wsprintf(text, "%u", value);
  return text;
}

std::string ProfileColorText(COLORREF color) {
  char text[kSettingsTextSize];
  FormatColor(color, text);
  return text;
}

ProfileSecret SecretOfProfile() {
  char scrambled[kSettingsTextSize];
  GetPrivateProfileString("Network", kPasswordKey, "", scrambled, sizeof scrambled, ProfilePath);
  // The scrambled text is only tested for being there; it is not decoded.
  return scrambled[0] != '\0' ? ProfileSecret::Held : ProfileSecret::None;
}

BOOL WriteProfileInt(const char* section, const char* key, std::int16_t value) {
  return WritePrivateProfileString(section, key, ProfileIntText(value).c_str(), ProfilePath, SecretOfProfile());
}

COLORREF ReadProfileColor(const char* section, const char* key, COLORREF defaultColor) {
  char defaultText[kSettingsTextSize];
  FormatColor(defaultColor, defaultText);
  char text[kSettingsTextSize];
  GetPrivateProfileString(section, key, defaultText, text, sizeof text, ProfilePath);
  // Fields may be shorter than two digits or set apart by blanks: "ff8000" gives 255, 128, 0,
  // while "f 80" gives 15, 128, 0. A leading "#" is no digit, so it ends the scan at once and the
  // colour is black.
  BYTE components[3] = {0, 0, 0};
  const char* p = text;
  for (BYTE& component : components) {
    while (*p == ' ' || *p == '\t') ++p;
    int digits = 0;
    for (; digits < 2 && HexDigit(*p) >= 0; ++digits, ++p) {
      component = static_cast<BYTE>(component * 16 + HexDigit(*p));
    }
    if (digits == 0) break;
  }
  return RGB(components[0], components[1], components[2]);
}

std::uint16_t ReadProfileSecurity(const char* section, const char* key) {
  char text[kSettingsTextSize];
  GetPrivateProfileString(section, key, "0", text, sizeof text, ProfilePath);
  // Text is compared, not a parsed number, so "01" is neither of the two and gives SECURITY_TLS.
  if (lstrcmp(text, "0") == 0) return SECURITY_NONE;
  if (lstrcmp(text, "1") == 0) return SECURITY_STLS;
  return SECURITY_TLS;
}

BOOL WriteProfileColor(const char* section, const char* key, COLORREF color) {
  return WritePrivateProfileString(section, key, ProfileColorText(color).c_str(), ProfilePath, SecretOfProfile());
}
