// Header texts shaped like those of real Japanese and English mail, in every
// form the decoder meets, for the benchmarks and the generated mailboxes.
#pragma once

#include <string>
#include <vector>

enum class HeaderForm {
  Ascii,         // plain ASCII names and subjects
  EncodedWords,  // RFC 2047 B-encoded ISO-2022-JP, long texts in two words
  RawJis,        // ISO-2022-JP bytes as they are
  RawEuc,        // EUC-JP bytes
  RawShiftJis,   // Shift-JIS bytes
};

struct HeaderText {
  std::string name;     // a sender's display name
  std::string subject;
};

// The same set of names and subjects in one form: `count` texts, cycling
// through the phrases with a counter mixed in so no two are the same.
std::vector<HeaderText> HeaderTexts(HeaderForm form, int count);

// The Japanese phrases converted from UTF-8 by iconv ("ISO-2022-JP",
// "EUC-JP", "SHIFT_JIS").
std::string ConvertFromUtf8(const std::string& utf8, const char* code);

// RFC 2045 base64 of bytes.
std::string EncodeBase64(const std::string& bytes);
