// The private profile store: INI-style text files of [sections] and
// key=value lines, in Shift-JIS.
//
// - Section and key names compare without regard to ASCII letter case;
//   headings that differ only in case are one section.
// - On read, blanks around the key and the value are dropped; lines that
//   start with ';' and lines that are neither heading nor key=value are
//   ignored. No quoting: every other byte is the value.
// - A write replaces the value of the first matching key (as key=value),
//   or adds the key after the last key line of the first matching section,
//   or adds the section at the end of the file after a blank line. Every
//   other line stays as it was. The file is replaced atomically (a temporary
//   file ".NAME.XXXXXX" beside it, then a rename) and keeps its mode; a
//   write whose caller marks the profile as holding a secret leaves it
//   readable by its owner only (the store judges no key).
// - Every writer holds an advisory lock on the profile (flock) from reading
//   it to replacing it, so writes of several programs never lose each
//   other's keys; temporary files that a killed writer left are removed by
//   the next write. A lock that another program holds is waited for at most
//   5 s; then the write fails and stores nothing.
// - A name without '/' lies in ProfileDirectory(), which the first write
//   creates.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/types.h"

// $XDG_CONFIG_HOME/zupo, by default ~/.config/zupo.
std::string ProfileDirectory();

// False when the file at path exists but cannot be read: no permission, or
// not a regular file. Reads of such a profile give their defaults.
bool ProfileReadable(const char* path);

// Copies the value (or the default) into buffer, at most size-1 bytes, and
// returns the number of bytes copied.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText,
                            char* buffer, int size, const char* path);

// The value read as a 16-bit integer: an optional sign, then decimal digits
// up to the first non-digit; a negative value gives its two's complement
// (so "-25536" reads as 40000). A key that is absent or does not begin with
// a digit (after the sign) gives the default.
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* path);

// What the caller knows of the profile once written: whether it holds a
// secret (a saved password), which no one but its owner may read.
enum class ProfileSecret { None, Held };

// Stores key=value; a null value removes the key from the section. Refuses
// (FALSE, nothing written) names or values that would not read back: line
// breaks anywhere, ']' in the section, '=' in the key, an empty key or one
// starting with '[' or ';'.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* path, ProfileSecret secret = ProfileSecret::None);

// As WritePrivateProfileString, but while another program holds the lock it
// gives up at once (FALSE, nothing written): for a caller that tries again
// later rather than keep its thread waiting.
BOOL WritePrivateProfileStringIfFree(const char* section, const char* key, const char* value, const char* path,
                                     ProfileSecret secret = ProfileSecret::None);

// Every key=value line of a section (of each heading of that name), in file
// order, blanks around key and value dropped: what reading each key would
// see, the first of keys that differ only in letter case being the one read.
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSectionEntries(const char* section,
                                                                                 const char* path);

struct ProfileKeyValue {
  std::string section;
  std::string key;
  std::string value;
  bool remove = false;  // the key goes instead
};

// Stores every key=value in order in one replacement of the file. Entries
// that WritePrivateProfileString would refuse are skipped and make the result
// FALSE; so does a file that cannot be written or locked in time (then
// nothing is stored).
BOOL WritePrivateProfileKeys(std::span<const ProfileKeyValue> entries, const char* path,
                             ProfileSecret secret = ProfileSecret::None);
