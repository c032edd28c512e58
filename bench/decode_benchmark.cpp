// DecodeHeaderValue over header values of every form (UTF-8 encoded words
// among them), and glibc iconv turning the same raw JIS and EUC bytes into
// CP932, in bytes of input per second.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "header_corpus.h"
#include "kanji/decode_header_value.h"

namespace {

constexpr int kTexts = 1200;

// Bytes from one code to another by iconv, whole.
std::string Recode(const std::string& text, const char* to, const char* from) {
  iconv_t converter = iconv_open(to, from);
  std::string out(4 * text.size() + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

// The same texts as UTF-8 B words the way today's mailers write them: a long
// text in two words folded with a space, split wherever the bytes fall.
const std::vector<std::string>& Utf8WordValues() {
  static std::vector<std::string> values;
  if (values.empty()) {
    for (const HeaderText& text : HeaderTexts(HeaderForm::RawShiftJis, kTexts)) {
      for (const std::string& sjis : {text.name, text.subject}) {
        std::string utf8 = Recode(sjis, "UTF-8", "CP932");
        std::string value = "=?UTF-8?B?" + EncodeBase64(utf8.substr(0, 45)) + "?=";
        if (utf8.size() > 45) value += "\r\n =?UTF-8?B?" + EncodeBase64(utf8.substr(45)) + "?=";
        values.push_back(value);
      }
    }
  }
  return values;
}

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

void DecodeValues(benchmark::State& state, const std::vector<std::string>& values, int spoolCode) {
  for (auto _ : state) {
    for (const std::string& value : values) benchmark::DoNotOptimize(DecodeHeaderValue(value, spoolCode));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * TotalBytes(values));
}

void Decode(benchmark::State& state, HeaderForm form, int spoolCode) { DecodeValues(state, Values(form), spoolCode); }

void DecodeUtf8Words(benchmark::State& state) { DecodeValues(state, Utf8WordValues(), kSpoolCodeJis); }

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
BENCHMARK(DecodeUtf8Words);
BENCHMARK_CAPTURE(Decode, RawJis, HeaderForm::RawJis, kSpoolCodeJis);
BENCHMARK_CAPTURE(Iconv, RawJis, HeaderForm::RawJis, "ISO-2022-JP");
BENCHMARK_CAPTURE(Decode, RawEuc, HeaderForm::RawEuc, kSpoolCodeEuc);
BENCHMARK_CAPTURE(Iconv, RawEuc, HeaderForm::RawEuc, "EUC-JP");
BENCHMARK_CAPTURE(Decode, RawShiftJis, HeaderForm::RawShiftJis, kSpoolCodeShiftJis);

}  // namespace

BENCHMARK_MAIN();
