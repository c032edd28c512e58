/*
 * Composes test messages as byte strings with CR LF line ends. One helper lays out fixed header
 * lines and a fixed body around the sender, subject, id and content type it is handed, and a
 * switch picks these for each sample. A separate function wraps header lines of the caller's own.
 * The strings are globals built at start-up, so another file's static initializers must not rely
 * on them.
 */
#include "sample_mails.h"

namespace {

// 山田太郎 and 会議のお知らせ in the codes of the samples.
const std::string kNameJis = "\x1b$B;3EDB@O:\x1b(B";
// ESC $ B switches to two-byte codes and ESC ( B back to ASCII; every byte stays below 0x80.
const std::string kSubjectJis = "\x1b$B2q5D$N$*CN$i$;\x1b(B";
const std::string kNameEuc = "\xbb\xb3\xc5\xc4\xc2\xc0\xcf\xba";
// The JIS codes with the high bit set: the first character, 2q (0x32 0x71) above, is 0xb2 0xf1
// here.
const std::string kSubjectEuc = "\xb2\xf1\xb5\xc4\xa4\xce\xa4\xaa\xc3\xce\xa4\xe9\xa4\xbb";
const std::string kNameEncoded = "=?ISO-2022-JP?B?GyRCOzNFREJATzobKEI=?=";
const std::string kSubjectEncoded = "=?ISO-2022-JP?B?GyRCMnE1RCROJCpDTiRpJDsbKEI=?=";
// Each half is a complete encoded word with its own charset label; joining them must drop the
// white space between.
const std::string kSubjectFirstHalfEncoded = "=?ISO-2022-JP?B?GyRCMnE1RCROGyhC?=";   // 会議の
const std::string kSubjectSecondHalfEncoded = "=?ISO-2022-JP?B?GyRCJCpDTiRpJDsbKEI=?=";  // お知らせ

std::string Message(const std::string& from, const std::string& subject, const std::string& messageId,
                    const std::string& contentType = "text/plain; charset=ISO-2022-JP") {
  std::string text = "Return-Path: <sender@example.jp>\r\n";
  text += "Date: Mon, 1 Jun 1998 09:30:00 +0900\r\n";
  text += "From: " + from + "\r\n";
  text += "To: tester@example.jp\r\n";
  text += "Subject: " + subject + "\r\n";
  // An empty id leaves the whole field out instead of writing an empty one.
  if (!messageId.empty()) text += "Message-Id: " + messageId + "\r\n";
  text += "MIME-Version: 1.0\r\n";
  text += "Content-Type: " + contentType + "\r\n";
  text += "\r\n";
  text += "The body is never fetched.\r\n";
  return text;
}

// The leading space parts the name from the address; FoldedHeaders cuts it off because its line
// break and tab take that place.
const std::string kAddress = " <yamada@example.jp>";

}  // namespace

std::string SampleMailBytes(SampleMail mail) {
  switch (mail) {
    case SampleMail::PlainAscii:
      return Message("John Smith <john@example.com>", "Meeting tomorrow", "<plain.1@example.com>",
                     "text/plain; charset=US-ASCII");
    case SampleMail::EncodedWords:
      return Message(kNameEncoded + kAddress, kSubjectEncoded, "<encoded.2@example.jp>");
    case SampleMail::RawJis:
      return Message(kNameJis + kAddress, kSubjectJis, "<jis.3@example.jp>");
    case SampleMail::RawEuc:
      return Message(kNameEuc + kAddress, kSubjectEuc, "<euc.4@example.jp>", "text/plain; charset=EUC-JP");
    case SampleMail::RawShiftJis:
      return Message(kSampleSenderName + kAddress, kSampleSubject, "<sjis.5@example.jp>",
                     "text/plain; charset=Shift_JIS");
    case SampleMail::FoldedHeaders:
      return Message(kNameEncoded + "\r\n\t" + kAddress.substr(1),
                     kSubjectFirstHalfEncoded + "\r\n " + kSubjectSecondHalfEncoded, "<folded.6@example.jp>");
    case SampleMail::NoMessageId:
      return Message("Jane Doe <jane@example.com>", "No identifier", "", "text/plain; charset=US-ASCII");
  }
  return {};
}

// The headers are pasted in unchanged, so a last line without CR LF would run into MIME-Version.
std::string MailWithHeaders(const std::string& headers) {
  return "Date: Sun, 20 Dec 2026 09:30:00 +0900\r\nTo: tester@example.jp\r\n" + headers +
         "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nThe body is never fetched.\r\n";
}

// A new sample needs a case here and in SampleMailBytes; a value without one gives an empty
// string.
std::string SampleMailName(SampleMail mail) {
  switch (mail) {
    case SampleMail::PlainAscii: return "PlainAscii";
    case SampleMail::EncodedWords: return "EncodedWords";
    case SampleMail::RawJis: return "RawJis";
    case SampleMail::RawEuc: return "RawEuc";
    case SampleMail::RawShiftJis: return "RawShiftJis";
    case SampleMail::FoldedHeaders: return "FoldedHeaders";
    case SampleMail::NoMessageId: return "NoMessageId";
  }
  return {};
}
