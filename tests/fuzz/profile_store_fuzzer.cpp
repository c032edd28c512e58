// The private profile store on any file text: reading any section and key,
// writing any section, key and value, and reading back what was written.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "platform/core/store/profile.h"
#include "platform/core/text/byte_strings.h"
#include "platform/core/text/sjis_text.h"

namespace {

constexpr std::size_t kLongestName = 40;
constexpr std::size_t kLongestValue = 200;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A text as the C-string interface sees it: up to its first NUL.
std::string Text(FuzzedDataProvider& input, std::size_t longest) {
  return input.ConsumeRandomLengthString(longest).c_str();
}

const std::string& ProfileFile() {
  static const std::string path = [] {
    std::string directory = "/dev/shm/zupo-profile-fuzz-XXXXXX";
    if (!mkdtemp(directory.data())) {
      directory = "/tmp/zupo-profile-fuzz-XXXXXX";
      if (!mkdtemp(directory.data())) std::abort();
    }
    return directory + "/fuzz.ini";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = Text(input, kLongestName);
  const std::string key = Text(input, kLongestName);
  const std::string value = Text(input, kLongestValue);
  const std::string file = input.ConsumeRemainingBytesAsString();
  const char* path = ProfileFile().c_str();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

  char buffer[512];
  int length = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer, sizeof buffer, path);
  FUZZ_CHECK(length >= 0 && length < int(sizeof buffer) && buffer[length] == '\0');
  GetPrivateProfileInt(section.c_str(), key.c_str(), -1, path);
  // The whole section read at once says what the single read said.
  std::string fromSection = "\x01";
  for (const auto& [name, text] : GetPrivateProfileSectionEntries(section.c_str(), path)) {
    if (lstrcmpi(name.c_str(), Trim(key).c_str()) == 0) {
      fromSection = std::string(text.c_str()).substr(0, sizeof buffer - 1);
      break;
    }
  }
  FUZZ_CHECK(fromSection == std::string(buffer, std::size_t(length)));

  if (WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), path)) {
    length = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer, sizeof buffer, path);
    FUZZ_CHECK(std::string(buffer, std::size_t(length)) == AsSjisText(Trim(value)));
  }
  return 0;
}
