// DecodeHeaderValue on any bytes in any spool code: no crash, no read out of
// bounds, and the result is one line of text.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "kanji/decode_header_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int spoolCode = input.ConsumeIntegralInRange<int>(0, 4);
  const std::string value = input.ConsumeRemainingBytesAsString();
  const std::string line = DecodeHeaderValue(value, spoolCode);
  FUZZ_CHECK(line.find_first_of(std::string("\r\n\t\0", 4)) == std::string::npos);
  // No blow-up: a byte of the value stands for at most four characters (a
  // TSCII byte), and each becomes at most two bytes.
  FUZZ_CHECK(line.size() <= 8 * value.size());
  return 0;
}
