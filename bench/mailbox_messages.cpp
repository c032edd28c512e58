/*
 * Builds each message from its index, which seeds the random generator and selects the language,
 * the phrases and the optional list fields. Relay lines come first, then a signature that pads the
 * header towards a random target size, then the ordinary fields. All random parts share one
 * generator, so an added or removed draw changes those after it.
 */
#include "mailbox_messages.h"

#include <cstdio>
#include <random>

#include "header_corpus.h"

namespace {

constexpr int kPhrases = 240;  // distinct texts before they repeat
constexpr std::size_t kShortestBlock = 1024;
constexpr std::size_t kLongestBlock = 2048;

// Both sets are built on the first call and kept, so the returned references stay valid between
// messages.
const std::vector<HeaderText>& Texts(bool japanese) {
  static const auto ascii = HeaderTexts(HeaderForm::Ascii, kPhrases);
  static const auto encoded = HeaderTexts(HeaderForm::EncodedWords, kPhrases);
  return japanese ? encoded : ascii;
}

std::string Received(std::mt19937& random, int hop) {
  char line[320];
  std::snprintf(line, sizeof line,
                "Received: from mx%u.relay%d.example.net (mx%u.relay%d.example.net [192.0.2.%u])\r\n"
                "\tby mail.example.jp (Postfix) with ESMTPS id 4Z%08X%04X\r\n"
                "\tfor <tester@example.jp>; Mon, 21 Dec 2026 0%d:%02u:%02u +0900 (JST)\r\n",
                unsigned(random() % 9), hop, unsigned(random() % 9), hop, unsigned(random() % 250 + 1),
                unsigned(random()), unsigned(random() & 0xFFFF), hop % 10, unsigned(random() % 60),
                unsigned(random() % 60));
  return line;
}

// Base64-looking filler as a signature field carries it, folded at 76 columns.
std::string Signature(std::mt19937& random, std::size_t bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string field = "DKIM-Signature: v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.net; s=s2026;\r\n\t b=";
  // Counts the four characters of the tab, space and "b=", the tab as one column; after a fold the
  // tab and space count as 2.
  std::size_t column = 4;
  while (field.size() < bytes) {
    field += kAlphabet[random() % 64];
    if (++column == 76) {
      field += "\r\n\t ";
      column = 2;
    }
  }
  return field + "\r\n";
}

}  // namespace

std::string BenchMessage(int index) {
  std::mt19937 random(unsigned(index) * 2654435761u + 1);
  const bool japanese = index % 3 == 0;
  // As 240 is a multiple of 3, an index keeps its language when the phrases start over: message
  // 240 is Japanese with text 0, like message 0.
  const HeaderText& text = Texts(japanese)[std::size_t(index) % kPhrases];
  const std::size_t target = kShortestBlock + random() % (kLongestBlock - kShortestBlock);

  std::string block = "Return-Path: <sender" + std::to_string(index % 97) + "@example.net>\r\n";
  const int hops = 2 + int(random() % 3);
  for (int hop = 0; hop < hops; ++hop) block += Received(random, hop);
  std::string fields;
  // The minute runs from 10 to 59, so it needs no zero padding.
  fields += "Date: Mon, 21 Dec 2026 09:" + std::to_string(10 + index % 50) + ":00 +0900\r\n";
  fields += "From: " + text.name + " <sender" + std::to_string(index % 97) + "@example.net>\r\n";
  fields += "To: tester@example.jp\r\n";
  fields += "Subject: " + text.subject + "\r\n";
  fields += "Message-ID: <" + std::to_string(index) + "." + std::to_string(random()) + "@example.net>\r\n";
  fields += "MIME-Version: 1.0\r\n";
  fields += japanese ? "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n"
                     : "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n";
  fields += "X-Mailer: Example Mailer 3.1\r\n";
  if (index % 4 == 1) fields += "List-Id: <dev.lists.example.org>\r\nPrecedence: list\r\n";
  const std::size_t used = block.size() + fields.size();
  // The fields are built first so that their size is known here. The margin keeps the subtraction
  // from wrapping and leaves room for the signature's 83-byte opening.
  if (used + 120 < target) block += Signature(random, target - used);
  block += fields;
  // The leading CR LF is the empty line that ends the header.
  return block + "\r\nThe body is not fetched by the check.\r\n";
}
