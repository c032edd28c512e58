// The texts of today's mailers on any bytes: ISO-2022-JP under each label of
// its family (the own path and iconv's -2 and -3), text of a charset iconv
// cannot open, and a From value split and its address decoded. No crash, no
// NUL in a result, and no result more than twice as long as its text.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "kanji/decode_header_value.h"
#include "kanji/iso_2022_jp.h"
#include "kanji/unknown_charset.h"
#include "mailcheck/header_lines.h"

namespace {

constexpr const char* kLabels[] = {"ISO-2022-JP", "ISO-2022-JP-1", "ISO-2022-JP-2", "ISO-2022-JP-3",
                                   "ISO-2022-JP-2004", "CSISO2022JP2"};

void CheckText(const std::string& result, std::size_t textSize) {
  FUZZ_CHECK(result.find('\0') == std::string::npos);
  FUZZ_CHECK(result.size() <= 2 * textSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const char* label = kLabels[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kLabels) - 1)];
  const int spoolCode = input.ConsumeIntegralInRange<int>(kSpoolCodeJis, kSpoolCodeEuc);
  const std::string text = input.ConsumeRemainingBytesAsString();
  CheckText(Iso2022JpToSjis(text, label), text.size());
  CheckText(UnknownCharsetToSjis(text), text.size());
  Sender sender = SplitSender(text, spoolCode);
  FUZZ_CHECK(sender.name.size() <= text.size() && sender.address.size() <= text.size());
  CheckText(DecodeAddress(sender.address), sender.address.size());
  return 0;
}
