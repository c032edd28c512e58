/*
 * Keeps up to sixteen iconv descriptors per thread, found by their pair of charset names.
 * CachedConverter asks the thread's own ConverterCache, so no lock is needed, and resets what it
 * gets before handing it out. The cache owns the descriptors: it closes one when its entry is
 * reused and the rest when the thread ends.
 */
#include "kanji/iconv_cache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kanji_detail {

namespace {

// A handful of charsets per mailbox, two descriptors each; the entry used
// least recently gives way to a new one.
constexpr std::size_t kEntries = 16;

class ConverterCache {
 public:
  ConverterCache() = default;
  ConverterCache(const ConverterCache&) = delete;
  ConverterCache& operator=(const ConverterCache&) = delete;
  ~ConverterCache() {
    for (Entry& entry : entries_) Close(entry);
  }

  iconv_t Get(std::string_view to, std::string_view from) {
    ++clock_;
    Entry* oldest = &entries_[0];
    for (Entry& entry : entries_) {
      if (entry.used && entry.to == to && entry.from == from) {
        entry.lastUse = clock_;
        return entry.converter;
      }
      // Unused entries keep lastUse 0 while the clock starts at 1, so they are filled before any
      // open descriptor is closed.
      if (entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    Entry& entry = *oldest;
    Close(entry);
    entry.lastUse = clock_;
    entry.to = to;
    entry.from = from;
    entry.converter = iconv_open(std::string(to).c_str(), std::string(from).c_str());
    // Set after a failed iconv_open as well, so an unknown charset is not tried again on each
    // call.
    entry.used = true;
    return entry.converter;
  }

 private:
  struct Entry {
    bool used = false;
    std::string to, from;
    std::uint64_t lastUse = 0;
    iconv_t converter = kNoConverter;
  };

  static void Close(Entry& entry) {
    if (entry.used && entry.converter != kNoConverter) iconv_close(entry.converter);
    entry.used = false;
    entry.converter = kNoConverter;
  }

  std::array<Entry, kEntries> entries_;
  std::uint64_t clock_ = 0;
};

}  // namespace

iconv_t CachedConverter(std::string_view to, std::string_view from) {
  thread_local ConverterCache cache;
  iconv_t converter = cache.Get(to, from);
  // An earlier conversion may have stopped midway and left a shift state behind.
  if (converter != kNoConverter) iconv(converter, nullptr, nullptr, nullptr, nullptr);
  return converter;
}

}  // namespace kanji_detail
