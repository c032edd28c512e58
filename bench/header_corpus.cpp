/*
 * Pairs names with subjects from fixed phrase tables, numbers the subjects, and turns both into
 * the form asked for. The Ascii form draws on the English tables, the other forms on the Japanese
 * ones, which start as UTF-8 and go through iconv. Encoded words are that conversion followed by
 * base64.
 */
#include "header_corpus.h"

#include <iconv.h>

#include <array>
#include <stdexcept>

namespace {

// The Japanese and ASCII tables must keep equal lengths: HeaderTexts picks between them with a
// conditional, which needs both arrays to be of one type.
constexpr std::array<const char*, 12> kJapaneseNames = {
    "山田太郎", "佐藤花子", "鈴木一郎", "高橋美咲", "田中健二", "渡辺真理子",
    "伊藤博之", "中村由美", "小林正樹", "加藤恵子", "株式会社サンプル 営業部", "日本郵便 お問い合わせ窓口",
};

constexpr std::array<const char*, 12> kJapaneseSubjects = {
    "会議のお知らせ",
    "【重要】システムメンテナンスのお知らせ（１２月２０日）",
    "見積書送付の件",
    "Re: 来週の打ち合わせについて",
    "新年会のご案内",
    "請求書（２０２６年１２月分）をお送りします",
    "出張報告書",
    "ご注文ありがとうございます。発送準備が整いました",
    "パスワード変更のお願い",
    "第３四半期 売上報告と来期の計画について",
    "Fw: 資料の確認をお願いします",
    "【ご案内】年末年始の営業時間について",
};

constexpr std::array<const char*, 12> kAsciiNames = {
    "John Smith", "Mary Johnson", "GitHub", "Amazon.co.jp", "The Linux Foundation", "Robert Brown",
    "Patricia Davis", "Mailing List Daemon", "Jennifer Wilson", "Michael Miller", "Support Team",
    "Elizabeth Taylor",
};

constexpr std::array<const char*, 12> kAsciiSubjects = {
    "Meeting tomorrow",
    "Re: [project] Build fails on the release branch after the last merge",
    "Your order has shipped",
    "Weekly status report",
    "Invitation: quarterly planning @ Mon Dec 21, 2026 10am - 11am (JST)",
    "Fwd: slides for Thursday",
    "[announce] version 2.4 released",
    "Password reset request",
    "Re: Re: lunch?",
    "Security alert: new sign-in from Linux",
    "Invoice #2026-1220",
    "Digest, Vol 112, Issue 7",
};

// One encoded word for each stretch of at most this many JIS bytes, as
// mailers keep encoded words within a line.
constexpr std::size_t kWordBytes = 36;

// Measures the converted bytes, escape sequences included, and halves the text until each piece
// fits. Sixteen kanji make 32 bytes plus two 3-byte escapes, 38 in all, so they become two words
// of eight kanji, 22 bytes each.
std::string EncodedWords(const std::string& utf8) {
  std::string jis = ConvertFromUtf8(utf8, "ISO-2022-JP");
  if (jis.size() <= kWordBytes) return "=?ISO-2022-JP?B?" + EncodeBase64(jis) + "?=";
  // Split at a character boundary of the text and encode each half on its own.
  std::size_t half = utf8.size() / 2;
  while (half < utf8.size() && (static_cast<unsigned char>(utf8[half]) & 0xC0) == 0x80) ++half;
  // Each half is converted anew, so each word opens and closes its own escape sequences. Decoders
  // drop the space between adjacent encoded words.
  return EncodedWords(utf8.substr(0, half)) + " " + EncodedWords(utf8.substr(half));
}

std::string InForm(const std::string& utf8, HeaderForm form) {
  switch (form) {
    case HeaderForm::Ascii: return utf8;
    case HeaderForm::EncodedWords: return EncodedWords(utf8);
    case HeaderForm::RawJis: return ConvertFromUtf8(utf8, "ISO-2022-JP");
    case HeaderForm::RawEuc: return ConvertFromUtf8(utf8, "EUC-JP");
    case HeaderForm::RawShiftJis: return ConvertFromUtf8(utf8, "SHIFT_JIS");
  }
  return utf8;
}

}  // namespace

// Throws when iconv does not know the code or cannot convert the text.
std::string ConvertFromUtf8(const std::string& utf8, const char* code) {
  iconv_t converter = iconv_open(code, "UTF-8");
  if (converter == iconv_t(-1)) throw std::runtime_error(std::string("iconv cannot make ") + code);
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  // The second call, without input, writes the sequence that returns to the initial state.
  // ISO-2022-JP text ending in kanji would otherwise lack its final escape to ASCII.
  bool ok = iconv(converter, &in, &inLeft, &at, &outLeft) != std::size_t(-1) &&
            iconv(converter, nullptr, nullptr, &at, &outLeft) != std::size_t(-1);
  iconv_close(converter);
  if (!ok) throw std::runtime_error(std::string("iconv cannot convert to ") + code + ": " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

// Packs three bytes into 24 bits and emits four 6-bit digits, with = for missing bytes: the single
// byte "A" (0x41) gives 16, 16 and so "QQ==".
std::string EncodeBase64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The casts keep bytes from 0x80 up from being sign-extended over the rest of the group.
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(group >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return out;
}

std::vector<HeaderText> HeaderTexts(HeaderForm form, int count) {
  const bool ascii = form == HeaderForm::Ascii;
  const auto& names = ascii ? kAsciiNames : kJapaneseNames;
  const auto& subjects = ascii ? kAsciiSubjects : kJapaneseSubjects;
  std::vector<HeaderText> texts;
  texts.reserve(std::size_t(count));
  // Text 0 pairs name 0 with subject 0; text 12 has name 0 again but subject (84 + 1) % 12 = 1.
  // Pairs repeat after 144 texts.
  for (int i = 0; i < count; ++i) {
    // The subject cycles on its own period, so names and subjects pair up anew.
    std::string subject = subjects[std::size_t(i * 7 + i / 12) % subjects.size()];
    // Added before the conversion, so the number is encoded along with the subject.
    subject += " #" + std::to_string(i);
    texts.push_back({InForm(names[std::size_t(i) % names.size()], form), InForm(subject, form)});
  }
  return texts;
}
