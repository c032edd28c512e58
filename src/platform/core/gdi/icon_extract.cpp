// The first icon of an icon file.
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/store/file_search.h"
#include "platform/core/gdi/icon.h"
#include "platform/core/gdi/internal/icon_ico.h"

namespace {

// Icon files are small; a larger file is no icon file of ours.
constexpr std::uintmax_t kLargestIconFile = 4 * 1024 * 1024;

// The bytes of a regular file of at most kLargestIconFile bytes; empty otherwise.
std::vector<unsigned char> ReadSmallFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestIconFile || !std::filesystem::is_regular_file(path, error)) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace

HICON ExtractIcon(HINSTANCE /*instance*/, const char* file, UINT index) {
  if (!file || !*file || index != 0) return nullptr;
  const std::string path = FindFileIgnoringCase(file);
  if (path.empty()) return nullptr;
  const std::optional<ArgbImage> image = ParseIco(ReadSmallFile(path));
  return image ? AddIcon(ScaleToIcon(*image)) : nullptr;
}
