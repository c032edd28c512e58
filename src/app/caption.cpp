// The caption under the icon: the state's template with %h (host), %u
// (login name) and %m (message count) filled in.
#include <cstdio>
#include <string_view>

#include "mailcheck/mail_check.h"
#include "app/notifier_display.h"
#include "platform/core/text/byte_strings.h"
#include "settings/settings_record.h"

namespace {

constexpr std::size_t kCaptionLimit = 255;  // bytes, without the NUL

bool IsSjisTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// Bytes of the character starting at text[0]: 2 for a lead byte with its
// trail byte, else 1.
std::size_t CharacterLength(std::string_view text) {
  const bool pair = text.size() >= 2 && IsSjisLeadByte(static_cast<unsigned char>(text[0])) &&
                    IsSjisTrailByte(static_cast<unsigned char>(text[1]));
  return pair ? 2 : 1;
}

// Appends whole characters while they fit in kCaptionLimit bytes; once one
// does not, everything after it is dropped too.
class CaptionWriter {
 public:
  explicit CaptionWriter(char* out) : out_(out) {}

  void Append(std::string_view text) {
    while (!full_ && !text.empty()) {
      const std::size_t length = CharacterLength(text);
      if (size_ + length > kCaptionLimit) {
        full_ = true;
        break;
      }
      text.copy(out_ + size_, length);
      size_ += length;
      text.remove_prefix(length);
    }
  }
  void Finish() { out_[size_] = '\0'; }

 private:
  char* out_;
  std::size_t size_ = 0;
  bool full_ = false;
};

const char* CaptionTemplate(const MailCheck* check) {
  if (check->error != CHECKERR_NONE || !check->succeeded) return Settings.Caption;
  return check->messageCount != 0 ? Settings.Arrive.Caption : Settings.Empty.Caption;
}

}  // namespace

void ExpandCaption(const MailCheck* check, char* caption) {
  std::string_view pattern = CaptionTemplate(check);
  CaptionWriter writer(caption);
  while (!pattern.empty()) {
    if (pattern[0] != '%') {
      const std::size_t length = CharacterLength(pattern);
      writer.Append(pattern.substr(0, length));
      pattern.remove_prefix(length);
      continue;
    }
    if (pattern.size() == 1) break;  // a lone "%" at the end
    switch (pattern[1]) {
      case 'h':
      case 'H':
        writer.Append(check->host);
        break;
      case 'u':
      case 'U':
        writer.Append(check->user);
        break;
      case 'm':
      case 'M': {
        char count[16];
        std::snprintf(count, sizeof count, "%d", check->messageCount);
        writer.Append(count);
        break;
      }
      default:
        writer.Append(pattern.substr(1, 1));
    }
    pattern.remove_prefix(2);
  }
  writer.Finish();
}
