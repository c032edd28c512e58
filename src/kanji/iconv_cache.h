// Open iconv descriptors, kept for the thread's life: opening one costs far
// more than converting a header value, and a mailbox uses few charsets.
#pragma once

#include <iconv.h>

#include <string_view>

namespace kanji_detail {

inline const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The descriptor converting `from` to `to`, reset to its initial state, or
// kNoConverter when iconv knows no such conversion (remembered as well). It
// stays open while the following look-ups find theirs in the cache; one that
// opens a new descriptor may close the least recently used.
iconv_t CachedConverter(std::string_view to, std::string_view from);

}  // namespace kanji_detail
