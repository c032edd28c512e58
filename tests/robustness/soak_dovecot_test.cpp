// One headless program running many checks against dovecot, with mail added
// and removed between them: every count right every time. Run under
// LeakSanitizer (the asan preset) it also shows that nothing leaks; the
// resident size at the start and the end is printed for bench/README.
//
// ZUPO_SOAK_CHECKS sets the number of checks (50 unless set). It runs once
// with the plain check and once with FastCheck 1, whose header results by
// id are kept from check to check.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "check_fixture.h"
#include "dovecot_fixture.h"
#include "mailbox_messages.h"
#include "mailcheck/mail_check.h"
#include "settings/settings_record.h"

namespace {

constexpr int kDefaultChecks = 50;
// The first bursts of mail are past by then, and with them the heap's growth.
constexpr int kSettledCheck = 100;

int Checks() {
  const char* text = std::getenv("ZUPO_SOAK_CHECKS");
  return text ? std::max(1, std::atoi(text)) : kDefaultChecks;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return -1;
}

class SoakTest : public CheckFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CheckFixture::SetUp();
    Settings.Port = dovecot_.Port();
    Settings.FastCheck = std::uint16_t(GetParam());
  }
  void Add(int count) {
    for (int i = 0; i < count; ++i) dovecot_.AddMessage(BenchMessage(next_++));
    held_ += count;
  }

  DovecotFixture dovecot_{[] {
    DovecotOptions options;
    options.user = "taro";
    options.password = "secret";
    return options;
  }()};
  int next_ = 0;  // messages ever delivered: every one has its own Message-ID
  int held_ = 0;
};

TEST_P(SoakTest, EveryCheckCountsTheMailboxAndItsNewMail) {
  const int checks = Checks();
  long firstKilobytes = 0;
  for (int i = 0; i < checks; ++i) {
    // Mail comes and goes: most rounds bring none to three messages, every
    // seventh empties the box first, every fiftieth brings a burst.
    int added = i % 4;
    if (i % 7 == 6) {
      dovecot_.RemoveAll();
      held_ = 0;
    }
    if (i % 50 == 25) added += 120;
    const bool first = i == 0;
    Add(added + (first ? 5 : 0));

    OutsideCalls.listed.clear();
    RunCheck(TRIGGER_POLL);
    ASSERT_EQ(check_.error, CHECKERR_NONE) << "check " << i << ": " << check_.failure << dovecot_.Log();
    ASSERT_EQ(check_.messageCount, held_) << "check " << i;
    ASSERT_EQ(check_.newMailCount, first ? held_ : added) << "check " << i;
    ASSERT_EQ(int(OutsideCalls.listed.size()), held_) << "check " << i;
    if (i == std::min(kSettledCheck, checks - 1)) firstKilobytes = ResidentKilobytes();
  }
  const long lastKilobytes = ResidentKilobytes();
  std::cout << "soak" << (GetParam() ? " (FastCheck 1)" : "") << ": " << checks << " checks, " << next_ << " messages delivered, resident " << firstKilobytes
            << " KB after check " << std::min(kSettledCheck, checks - 1) + 1 << ", " << lastKilobytes << " KB at the end\n";
  RecordProperty("checks", checks);
  RecordProperty("resident_kb_settled", int(firstKilobytes));
  RecordProperty("resident_kb_at_end", int(lastKilobytes));
}

INSTANTIATE_TEST_SUITE_P(Checks, SoakTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "Fast" : "Plain"; });

}  // namespace
