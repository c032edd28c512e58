/*
 * Checks how ExpandCaption turns a caption template and the record of a check into the caption
 * text. The tests set the global Settings and the fixture's check_, then compare what Expand or
 * Expanded returns. SetUp leaves zeroed settings and a successful check without mail, which
 * selects the empty-mailbox template; Expand relies on this, as that is where it puts its pattern.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mailcheck/mail_check.h"
#include "app/notifier_display.h"
#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

struct CaptionCase {
  const char* name;
  const char* pattern;
  const char* expected;
};

class CaptionTest : public testing::Test {
 protected:
  void SetUp() override {
    std::memset(&Settings, 0, sizeof Settings);
    check_ = MailCheck{};
    check_.host = "pop.example.jp";
    check_.user = "taro";
    check_.succeeded = true;
    check_.messageCount = 0;
  }

  std::string Expand(const char* pattern) {
    lstrcpyn(Settings.Empty.Caption, pattern, sizeof Settings.Empty.Caption);
    return Expanded();
  }
  std::string Expanded() {
    char caption[256];
    // The filling keeps a result that was left unwritten or unterminated from passing by a chance
    // zero byte.
    std::memset(caption, 'X', sizeof caption);
    ExpandCaption(&check_, caption);
    return caption;
  }

  MailCheck check_;
};

TEST_F(CaptionTest, ExpandsTheTemplateCodes) {
  check_.messageCount = 0;
  const CaptionCase cases[] = {
      {"host alone with a lone % at the end", "%h%", "pop.example.jp"},
      {"two % give one", "100%%", "100%"},
      {"unknown code gives its letter", "%x", "x"},
      {"capital codes", "%U@%H [%M]", "taro@pop.example.jp [0]"},
      {"default empty caption", texts::kDefaultEmptyCaption, "ZUPO - taro@pop.example.jp [no mail]"},
      {"empty template", "", ""},
      {"two-byte text around a code", "\x92\xca%m\x92\xca", "\x92\xca" "0\x92\xca"},
  };
  for (const CaptionCase& c : cases) EXPECT_EQ(Expand(c.pattern), c.expected) << c.name;
}

TEST_F(CaptionTest, ChoosesTheTemplateByTheState) {
  lstrcpyn(Settings.Caption, "offline", sizeof Settings.Caption);
  lstrcpyn(Settings.Arrive.Caption, "%m mails", sizeof Settings.Arrive.Caption);
  lstrcpyn(Settings.Empty.Caption, "empty", sizeof Settings.Empty.Caption);

  check_.messageCount = 3;
  EXPECT_EQ(Expanded(), "3 mails");
  check_.messageCount = 0;
  EXPECT_EQ(Expanded(), "empty");
  check_.error = CHECKERR_PASS;
  EXPECT_EQ(Expanded(), "offline") << "an error wins over a success flag";
  check_.error = CHECKERR_NONE;
  // The error is cleared first, so the missing success flag alone has to outweigh the three
  // messages.
  check_.succeeded = false;
  check_.messageCount = 3;
  EXPECT_EQ(Expanded(), "offline") << "before the first successful check";
}

TEST_F(CaptionTest, LongExpansionsStopAt255BytesWithoutSplittingACharacter) {
  check_.host = std::string(250, 'h');
  // The full text would be 500 bytes; 255 leave room for the terminating zero in the 256-byte
  // buffer.
  EXPECT_EQ(Expand("%h%h"), std::string(255, 'h'));

  // 254 bytes, then a two-byte character that would pass the limit.
  check_.host = std::string(254, 'h');
  // 254 + 2 is 256, one over the limit, so the whole character goes. The '!' would fit as byte 255
  // but must not follow the gap.
  EXPECT_EQ(Expand("%h\x92\xca!"), std::string(254, 'h')) << "nothing after a cut";

  check_.host = std::string(253, 'h');
  // 253 + 2 is exactly 255, so here the character stays.
  EXPECT_EQ(Expand("%h\x92\xca"), std::string(253, 'h') + "\x92\xca");

  // A user name whose two-byte character straddles the limit.
  check_.host = std::string(254, 'h');
  check_.user = "\x83\x5e\x83\x8d";  // タロ
  EXPECT_EQ(Expand("%h%u"), std::string(254, 'h'));
}

}  // namespace
