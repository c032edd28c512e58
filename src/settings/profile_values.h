// Integers and colours in their profile text forms, in the profile at ProfilePath.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/store/profile.h"
#include "platform/core/types.h"

// The mark every write of the profile carries: Held while it holds a saved
// password, so that any write leaves such a profile owner-only.
ProfileSecret SecretOfProfile();

// The text forms that WriteProfileInt and WriteProfileColor write.
std::string ProfileIntText(std::int16_t value);
std::string ProfileUnsignedText(std::uint16_t value);
std::string ProfileColorText(COLORREF color);

// Writes the value as signed decimal text ("%d" of the 16-bit value), so
// 32768 and above are written negative; GetPrivateProfileInt reads them back.
BOOL WriteProfileInt(const char* section, const char* key, std::int16_t value);

// Reads six hex digits, red first. Up to three fields are taken, each at
// most two hex digits after optional blanks; the first field with no digit
// ends the scan and it and the fields after it are 0. An absent key gives
// the default.
COLORREF ReadProfileColor(const char* section, const char* key, COLORREF defaultColor);

// [Network] Security by its whole text: an absent key or exactly "0" is plain,
// "1" is STLS, and every other text (a word, an empty value, "0x2", a number
// out of range) counts as SECURITY_TLS, so that a hand-edited profile never
// sends the password in the clear.
std::uint16_t ReadProfileSecurity(const char* section, const char* key);

// Writes the colour as six lowercase hex digits, red first.
BOOL WriteProfileColor(const char* section, const char* key, COLORREF color);
