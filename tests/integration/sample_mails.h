// Sample messages for the real-server tests, as the bytes of whole RFC 822
// messages with CR LF line ends: every header form the decoder meets.
#pragma once

#include <array>
#include <string>

enum class SampleMail {
  PlainAscii,     // ASCII name and subject
  EncodedWords,   // From and Subject as ISO-2022-JP B-encoded words
  RawJis,         // raw ISO-2022-JP bytes in From and Subject
  RawEuc,         // raw EUC-JP bytes
  RawShiftJis,    // raw Shift-JIS bytes
  FoldedHeaders,  // From and Subject folded over continuation lines
  NoMessageId,    // no Message-Id field
};

inline constexpr std::array kAllSampleMails = {
    SampleMail::PlainAscii, SampleMail::EncodedWords, SampleMail::RawJis,        SampleMail::RawEuc,
    SampleMail::RawShiftJis, SampleMail::FoldedHeaders, SampleMail::NoMessageId,
};

std::string SampleMailBytes(SampleMail mail);
// A whole message around these header lines (each ending in CR LF): a Date,
// a To, a plain-text body.
std::string MailWithHeaders(const std::string& headers);
std::string SampleMailName(SampleMail mail);  // for test messages: "EncodedWords"

// What the Japanese samples carry, in Shift-JIS: every one of them comes from
// the sender 山田太郎 <yamada@example.jp> with the subject 会議のお知らせ.
inline const std::string kSampleSenderName = "\x8eR\x93""c\x91\xbe\x98Y";  // 山田太郎
inline const std::string kSampleSenderAddress = "yamada@example.jp";
inline const std::string kSampleSubject = "\x89\xef\x8b""c\x82\xcc\x82\xa8\x92m\x82\xe7\x82\xb9";  // 会議のお知らせ
