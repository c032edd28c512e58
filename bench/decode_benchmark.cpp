// DecodeHeaderValue over header values of every form, and glibc iconv turning
// the same raw JIS and EUC bytes into CP932, in bytes of input per second.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "header_corpus.h"
#include "kanji/decode_header_value.h"

namespace {

constexpr int kTexts = 1200;

// Names and subjects of one form, as the check hands them to the decoder.
const std::vector<std::string>& Values(HeaderForm form) {
  static std::vector<std::string> values[5];
  std::vector<std::string>& these = values[int(form)];
  if (these.empty()) {
    for (const HeaderText& text : HeaderTexts(form, kTexts)) {
      these.push_back(text.name);
      these.push_back(text.subject);
    }
  }
  return these;
}

std::int64_t TotalBytes(const std::vector<std::string>& values) {
  std::int64_t bytes = 0;
  for (const std::string& value : values) bytes += std::int64_t(value.size());
  return bytes;
}

void Decode(benchmark::State& state, HeaderForm form, int spoolCode) {
  const std::vector<std::string>& values = Values(form);
  for (auto _ : state) {
    for (const std::string& value : values) benchmark::DoNotOptimize(DecodeHeaderValue(value, spoolCode));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * TotalBytes(values));
}

// One converter for the whole run, reset before each value, and the result
// built as a string as the decoder's is.
void Iconv(benchmark::State& state, HeaderForm form, const char* code) {
  const std::vector<std::string>& values = Values(form);
  iconv_t converter = iconv_open("CP932", code);
  if (converter == iconv_t(-1)) {
    state.SkipWithError("iconv cannot convert to CP932");
    return;
  }
  for (auto _ : state) {
    for (const std::string& value : values) {
      std::string out(value.size() + 8, '\0');
      char* in = const_cast<char*>(value.data());
      std::size_t inLeft = value.size();
      char* at = out.data();
      std::size_t outLeft = out.size();
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      if (iconv(converter, &in, &inLeft, &at, &outLeft) == std::size_t(-1)) {
        state.SkipWithError("iconv stopped inside a value");
        break;
      }
      out.resize(out.size() - outLeft);
      benchmark::DoNotOptimize(out);
    }
  }
  iconv_close(converter);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * TotalBytes(values));
}

BENCHMARK_CAPTURE(Decode, Ascii, HeaderForm::Ascii, kSpoolCodeJis);
BENCHMARK_CAPTURE(Decode, EncodedWords, HeaderForm::EncodedWords, kSpoolCodeJis);
BENCHMARK_CAPTURE(Decode, RawJis, HeaderForm::RawJis, kSpoolCodeJis);
BENCHMARK_CAPTURE(Iconv, RawJis, HeaderForm::RawJis, "ISO-2022-JP");
BENCHMARK_CAPTURE(Decode, RawEuc, HeaderForm::RawEuc, kSpoolCodeEuc);
BENCHMARK_CAPTURE(Iconv, RawEuc, HeaderForm::RawEuc, "EUC-JP");
BENCHMARK_CAPTURE(Decode, RawShiftJis, HeaderForm::RawShiftJis, kSpoolCodeShiftJis);

}  // namespace

BENCHMARK_MAIN();
