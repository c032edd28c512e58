// The text of a profile file: finding what a read sees and writing one key
// into it. Functions of the text alone; the file is the store's business.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The value of the first key of that name under any heading of that section
// (names without regard to ASCII letter case), blanks around it dropped.
// A value that is no Shift-JIS but UTF-8 reads as its Shift-JIS form, here
// and in ProfileSectionEntries.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key);

// Every key=value line under every heading of that section, in file order,
// blanks around key and value dropped.
std::vector<std::pair<std::string, std::string>> ProfileSectionEntries(std::string_view text,
                                                                        std::string_view section);

// False for names or values that would not read back: line breaks anywhere,
// ']' in the section, '=' in the key, an empty key or one starting with '['
// or ';'.
bool IsStorableKey(const char* section, const char* key, const char* value);

// The text with key=value written: the first matching key line replaced, or
// the line added after the last key line of the first matching section, or
// the section added at the end after a blank line. Other lines stay as they were.
std::string WithProfileKey(std::string text, const char* section, const char* key, const char* value);

// The text without any line of the key under any heading of the section.
std::string WithoutProfileKey(std::string text, const char* section, const char* key);
