// The text of the desktop notification for new mail.
#include "mailcheck/arrival_notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

std::unique_ptr<MailEntry> Entry(int index, std::optional<std::string> name, std::optional<std::string> address,
                                 std::optional<std::string> subject) {
  auto entry = std::make_unique<MailEntry>();
  entry->index = index;
  entry->name = std::move(name);
  entry->address = std::move(address);
  entry->subject = std::move(subject);
  return entry;
}

TEST(ArrivalNoticeTest, SummaryCountsTheNewMailAndTheBodyNamesTheLastFive) {
  MailEntryTable entries;
  for (int i = 0; i < 8; ++i) {
    entries.push_back(Entry(i, "n" + std::to_string(i), "a@x", "s" + std::to_string(i)));
  }
  const DesktopNotification notice = ArrivalNotice(entries, {0, 1, 2, 3, 4, 5, 6}, 7);
  EXPECT_EQ(notice.summary, "\x90V\x92\x85\x83\x81\x81[\x83\x8b 7\x92\xca");  // 新着メール 7通
  EXPECT_EQ(notice.body, "n2: s2\nn3: s3\nn4: s4\nn5: s5\nn6: s6");
  EXPECT_EQ(notice.category, "email.arrived");
  EXPECT_EQ(notice.actionLabel, "\x88\xea\x97\x97\x82\xf0\x95\x5c\x8e\xa6");  // 一覧を表示
}

// The sender is the name, else the address, else the list's placeholder; a
// missing subject is the list's too. Shift-JIS passes as it is (the backend
// makes it plain text); a number without an entry is left out.
TEST(ArrivalNoticeTest, MissingFieldsShowAsTheListShowsThem) {
  MailEntryTable entries;
  entries.push_back(Entry(0, std::nullopt, "taro@example.jp", "<b>hi</b> & bye"));
  entries.push_back(Entry(1, std::nullopt, std::nullopt, std::nullopt));
  entries.push_back(nullptr);
  entries.push_back(Entry(3, "\x8eR\x93""c", "y@x", "\x89\xef\x8b""c"));  // 山田, 会議
  const DesktopNotification notice = ArrivalNotice(entries, {0, 1, 2, 3, 9}, 5);
  EXPECT_EQ(notice.body,
            "taro@example.jp: <b>hi</b> & bye\n<SOME ONE>: <NO SUBJECT>\n\x8eR\x93""c: \x89\xef\x8b""c");
}

}  // namespace
