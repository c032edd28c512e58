#include "kanji/blank_control_chars.h"

#include "kanji/byte_blocks.h"

namespace {

// TAB, LF and CR are all below this; blocks without such a byte are skipped.
constexpr unsigned char kAboveLineBreaks = 0x0E;

void BlankOne(char& c) {
  if (c == '\r' || c == '\n' || c == '\t') c = ' ';
}

}  // namespace

void BlankControlChars(std::string& text) {
  using namespace kanji_detail;
  char* p = text.data();
  char* const end = p + text.size();
  for (; end - p >= kBlockBytes; p += kBlockBytes) {
    if (!BlockHasByteBelow(LoadBlock(reinterpret_cast<const unsigned char*>(p)), kAboveLineBreaks)) continue;
    for (int i = 0; i < kBlockBytes; ++i) BlankOne(p[i]);
  }
  for (; p < end; ++p) BlankOne(*p);
}
