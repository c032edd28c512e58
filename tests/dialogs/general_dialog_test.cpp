// The general settings dialog, driven by a scripted user.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dialog_fixture.h"
#include "dialogs/general_dialog.h"
#include "resources/texts.h"

namespace {

// Each test sets fields of the global Settings, opens the dialog on them through RunGeneral, acts
// as the user in a callback, and then checks both the outcome and what Settings holds. The
// callback runs while GeneralDialog is still on the stack, so checks on controls belong inside it
// and checks on stored values after it.
class GeneralDialogTest : public DialogTest {
 protected:
  Outcome RunGeneral(const std::function<void(ScriptedDialog&)>& action) {
    return Run("SETTING", [this] { return GeneralDialog(owner_); }, action);
  }
};

TEST_F(GeneralDialogTest, ShowsTheRecord) {
  lstrcpyn(Settings.HOST, "pop.example.jp", kSettingsTextSize);
  lstrcpyn(Settings.USER, "taro", kSettingsTextSize);
  // Above 32767, so a port treated as a signed 16-bit number would show up as negative.
  Settings.Port = 40000;
  Settings.PollingTime = 7;
  Settings.SpoolCode = 2;
  Settings.AlwaysOnTop = 1;
  RunGeneral([](ScriptedDialog& d) {
    EXPECT_EQ(d.Text(IDC_HOST), "pop.example.jp");
    EXPECT_EQ(d.Text(IDC_USER), "taro");
    EXPECT_EQ(d.Text(IDC_PORT), "40000");
    EXPECT_EQ(d.Text(IDC_POLLINGTIME), "7");
    EXPECT_TRUE(d.IsChecked(IDC_SPOOL_SJIS));
    EXPECT_FALSE(d.IsChecked(IDC_SPOOL_JIS));
    // The caption is not set above, so the field shows the default that ReadSettings put there.
    EXPECT_EQ(d.Text(IDC_OFFLINE_CAPTION), texts::kDefaultNotConnectedCaption);
    EXPECT_TRUE(d.IsChecked(IDC_ALWAYSONTOP));
    EXPECT_EQ(d.FocusId(), IDC_HOST);
    d.PressEscape();
  });
}

// Both limits are tested from each side: 2 and 61 are refused, 3 and 60 are accepted. Text that is
// no number is refused in the same way as a number out of range.
TEST_F(GeneralDialogTest, CheckIntervalOutsideThreeToSixtyKeepsTheDialogOpen) {
  struct Case {
    const char* name;
    const char* typed;
    bool accepted;
    // Compared only for accepted rows; a refused row is checked against the whole earlier record.
    WORD stored;
  };
  const Case cases[] = {
      {"2 minutes", "2", false, 0}, {"61 minutes", "61", false, 0},
      {"letters only", "abc", false, 0}, {"empty", "", false, 0},
      {"above 65535", "70000", false, 0}, {"3 minutes", "3", true, 3},
      {"60 minutes", "60", true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the defaults back, since an accepted row leaves its host and interval in Settings. No
    // profile file exists in this test, so nothing else is read.
    ReadSettings();
    const SettingsRecord before = Settings;
    // Boxes accumulate over the whole test, so each row counts from here.
    const std::size_t boxesBefore = Boxes().size();
    const Outcome outcome = RunGeneral([&](ScriptedDialog& d) {
      // A valid edit beside the interval under test: if OK stored field by field before checking,
      // the refused rows would show the changed host.
      d.Type(IDC_HOST, "changed.example.jp");
      d.Type(IDC_POLLINGTIME, c.typed);
      d.Click(IDOK);
      // After an accepted OK the controls are gone. After a refused one the typed text must still
      // be there for the user to correct.
      if (d.IsOpen()) {
        EXPECT_EQ(d.Text(IDC_POLLINGTIME), c.typed);
      }
    });
    if (c.accepted) {
      EXPECT_EQ(outcome.result, 1);
      EXPECT_EQ(Settings.PollingTime, c.stored);
      EXPECT_STREQ(Settings.HOST, "changed.example.jp");
      EXPECT_EQ(Boxes().size(), boxesBefore);
    } else {
      // The refusal is seen by the dialog still being open when the action ends; Run then cancels
      // it, so this also covers a cancel after a refused OK.
      EXPECT_TRUE(outcome.leftOpen);
      EXPECT_TRUE(SameBytes(Settings, before));
      ExpectOneWarning(boxesBefore, texts::dialogs::kWarnPollingTime);
    }
  }
}

// Values outside 1 to 3 show as EUC, and accepting the dialog writes back the value of the checked
// button. A stored 0 or 7 therefore becomes 3 without the user touching the group.
TEST_F(GeneralDialogTest, SpoolCodeRadioGroupShowsAndStoresItsValue) {
  struct Case {
    const char* name;
    WORD shown;
    int expectChecked;
    int click;  // 0: leave the group as shown
    WORD stored;
  };
  const Case cases[] = {
      {"1 is JIS", 1, IDC_SPOOL_JIS, 0, 1},
      {"2 is S-JIS", 2, IDC_SPOOL_SJIS, 0, 2},
      {"3 is EUC", 3, IDC_SPOOL_EUC, 0, 3},
      {"0 shows EUC and stores 3", 0, IDC_SPOOL_EUC, 0, 3},
      {"7 shows EUC and stores 3", 7, IDC_SPOOL_EUC, 0, 3},
      {"clicking S-JIS stores 2", 1, IDC_SPOOL_JIS, IDC_SPOOL_SJIS, 2},
      {"clicking JIS stores 1", 3, IDC_SPOOL_EUC, IDC_SPOOL_JIS, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.SpoolCode = c.shown;
    const Outcome outcome = RunGeneral([&](ScriptedDialog& d) {
      // All three buttons are checked, so a second one left on, or none on at all, fails as well.
      for (int id : {IDC_SPOOL_JIS, IDC_SPOOL_SJIS, IDC_SPOOL_EUC}) {
        EXPECT_EQ(d.IsChecked(id), id == c.expectChecked) << id;
      }
      if (c.click != 0) d.Click(c.click);
      // Enter is accepted only because the interval still has its default from ReadSettings, which
      // lies in the permitted range.
      d.PressEnter();
    });
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(Settings.SpoolCode, c.stored);
  }
}

// Security counts from 0; values beyond the last show and store as SSL/TLS.
TEST_F(GeneralDialogTest, SecurityGroupShowsAndStoresItsValueApartFromTheSpoolGroup) {
  // Pairs the stored value with the button expected for it; 9 and 65535 stand for values past the
  // last button.
  const std::pair<WORD, int> shownAs[] = {{0, IDC_SECURITY_NONE}, {1, IDC_SECURITY_STLS},
                                          {2, IDC_SECURITY_TLS},  {9, IDC_SECURITY_TLS},
                                          {65535, IDC_SECURITY_TLS}};
  for (const auto& [security, checked] : shownAs) {
    SCOPED_TRACE(security);
    Settings.Security = security;
    RunGeneral([&](ScriptedDialog& d) {
      EXPECT_TRUE(d.IsChecked(checked));
      d.PressEnter();
    });
    // The button ids run on from IDC_SECURITY_NONE in the order of the stored values, so the
    // difference is the value: for 9 the TLS button is checked and 2 is stored.
    EXPECT_EQ(Settings.Security, checked - IDC_SECURITY_NONE);
  }
  // Fixed for the second loop, to show that clicks among the security buttons leave the other
  // radio group as it was.
  Settings.SpoolCode = 2;
  for (int clicked : {IDC_SECURITY_STLS, IDC_SECURITY_NONE, IDC_SECURITY_TLS}) {
    SCOPED_TRACE(clicked);
    RunGeneral([&](ScriptedDialog& d) {
      d.Click(clicked);
      // Both groups sit in one dialog, and a click clears the other buttons of its own group only;
      // with the groups run together, this button would lose its mark.
      EXPECT_TRUE(d.IsChecked(IDC_SPOOL_SJIS));
      d.PressEnter();
    });
    EXPECT_EQ(Settings.Security, clicked - IDC_SECURITY_NONE);
    EXPECT_EQ(Settings.SpoolCode, 2);
  }
}

// The group is reached with Tab at its checked button, and left for the next box.
TEST_F(GeneralDialogTest, TabReachesTheSecurityGroupAtItsCheckedButton) {
  for (WORD security : {0, 1, 2}) {
    SCOPED_TRACE(security);
    Settings.Security = security;
    RunGeneral([&](ScriptedDialog& d) {
      // The starting point is the control just before the group in tab order, so moving a control
      // in the template can break this test.
      SetFocus(d.Control(IDC_ALWAYSONTOP));
      d.PressKey(VK_TAB);
      EXPECT_EQ(d.FocusId(), IDC_SECURITY_NONE + security);
      // One more Tab leaves the whole group, whichever button was checked; the unchecked buttons
      // are not stops of their own.
      d.PressKey(VK_TAB);
      EXPECT_EQ(d.FocusId(), IDC_FASTCHECK);
      d.PressEscape();
    });
  }
}

// Choosing the protection moves the port between the two standard ones and
// leaves a port of the user's own alone.
TEST_F(GeneralDialogTest, SecurityChoiceSwitchesBetweenTheStandardPorts) {
  struct Case {
    const char* port;
    int clicked;
    const char* shown;
  };
  // STARTTLS shares 110 with plain, so going from 995 to either gives 110. The rows with 2110 and
  // 1995 show that the whole number is compared, not its last digits.
  const Case cases[] = {
      {"110", IDC_SECURITY_TLS, "995"},  {"995", IDC_SECURITY_NONE, "110"},
      {"995", IDC_SECURITY_STLS, "110"}, {"110", IDC_SECURITY_STLS, "110"},
      {"995", IDC_SECURITY_TLS, "995"},  {"2110", IDC_SECURITY_TLS, "2110"},
      {"1995", IDC_SECURITY_NONE, "1995"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.port << " then " << c.clicked);
    RunGeneral([&](ScriptedDialog& d) {
      // The port is typed before the click because the click is what triggers the switch. The
      // button checked at the start is the one the previous row stored.
      d.Type(IDC_PORT, c.port);
      d.Click(c.clicked);
      EXPECT_EQ(d.Text(IDC_PORT), c.shown);
      d.PressEnter();
    });
    // The number shown is also the number stored, so the switch is not just a change of display.
    EXPECT_EQ(std::to_string(Settings.Port), c.shown);
  }
}

// Any non-zero FastCheck shows checked; the box stores 0 or 1.
TEST_F(GeneralDialogTest, FastCheckBoxShowsAndStoresTheFlag) {
  struct Case {
    WORD shown;
    bool checked;
    bool click;
    WORD stored;
  };
  // The third row turns a stored 7 into 1 without a click, as accepting the dialog writes the
  // state of the box and not the old value.
  const Case cases[] = {{0, false, false, 0}, {1, true, false, 1}, {7, true, false, 1},
                        {0, false, true, 1},  {1, true, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shown << (c.click ? " clicked" : ""));
    Settings.FastCheck = c.shown;
    RunGeneral([&](ScriptedDialog& d) {
      EXPECT_EQ(d.IsChecked(IDC_FASTCHECK), c.checked);
      if (c.click) d.Click(IDC_FASTCHECK);
      d.PressEnter();
    });
    EXPECT_EQ(Settings.FastCheck, c.stored);
  }
}

// The login row shows [Network] Auth as one of four buttons (an unknown or
// empty value as USER) and stores the name clicked; USER left as it was
// keeps the text it was read as, so an absent key stays absent. The password
// command is a plain text field.
TEST_F(GeneralDialogTest, AuthButtonsAndPasswordCommandShowAndStore) {
  struct Case {
    const char* shown;
    int checked;
    int click;  // 0: none
    const char* stored;
  };
  // USER needs no click to be checked for an empty, lower-case or unknown value, but these store
  // differently: "" and "user" keep their text, while "Kerberos" is replaced by "USER".
  const Case cases[] = {
      {"", IDC_AUTH_USER, 0, ""},
      {"user", IDC_AUTH_USER, 0, "user"},
      {"plain", IDC_AUTH_PLAIN, 0, "plain"},
      {"XOAUTH2", IDC_AUTH_XOAUTH2, 0, "XOAUTH2"},
      {"Kerberos", IDC_AUTH_USER, 0, "USER"},
      {"", IDC_AUTH_USER, IDC_AUTH_OAUTHBEARER, "OAUTHBEARER"},
      {"PLAIN", IDC_AUTH_PLAIN, IDC_AUTH_USER, "USER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.shown << "] " << c.click);
    // Bounded by the field's own size, as this field and the command need not be as long as the
    // other texts.
    lstrcpyn(Settings.Auth, c.shown, sizeof Settings.Auth);
    lstrcpyn(Settings.PasswordCommand, "pass show mail", sizeof Settings.PasswordCommand);
    RunGeneral([&](ScriptedDialog& d) {
      EXPECT_TRUE(d.IsChecked(c.checked));
      EXPECT_EQ(d.Text(IDC_PASSWORDCOMMAND), "pass show mail");
      if (c.click) d.Click(c.click);
      // Type replaces the whole text of the field, so nothing of the earlier command may remain in
      // the stored value.
      d.Type(IDC_PASSWORDCOMMAND, "~/bin/token work");
      d.PressEnter();
    });
    EXPECT_STREQ(Settings.Auth, c.stored);
    EXPECT_STREQ(Settings.PasswordCommand, "~/bin/token work");
  }
}

TEST_F(GeneralDialogTest, CancelAfterEditingEveryFieldChangesNothing) {
  // One copy serves every way of cancelling below; a change left behind by one of them would still
  // be seen after the next.
  const SettingsRecord before = Settings;
  // Both are member functions without arguments, so one loop can call them through a pointer. The
  // Cancel button is clicked by id and gets its own run below.
  for (auto cancel : {&ScriptedDialog::PressEscape, &ScriptedDialog::CloseFromSystemMenu}) {
    const Outcome outcome = RunGeneral([&](ScriptedDialog& d) {
      d.Type(IDC_HOST, "other.example.jp");
      d.Type(IDC_USER, "hanako");
      d.Type(IDC_PORT, "995");
      d.Type(IDC_POLLINGTIME, "30");
      d.Click(IDC_SPOOL_EUC);
      d.Type(IDC_OFFLINE_CAPTION, "offline");
      d.Click(IDC_ALWAYSONTOP);
      d.Click(IDC_SECURITY_TLS);
      d.Click(IDC_FASTCHECK);
      d.Click(IDC_AUTH_XOAUTH2);
      d.Type(IDC_PASSWORDCOMMAND, "echo token");
      (d.*cancel)();
    });
    EXPECT_EQ(outcome.result, 0);
    // Compares the bytes of the whole record, so fields not edited here are covered too, as are
    // the bytes after the end of each text.
    EXPECT_TRUE(SameBytes(Settings, before));
  }
  const Outcome viaButton = RunGeneral([](ScriptedDialog& d) {
    d.Type(IDC_HOST, "third.example.jp");
    d.Click(IDCANCEL);
  });
  EXPECT_EQ(viaButton.result, 0);
  EXPECT_TRUE(SameBytes(Settings, before));
}

TEST_F(GeneralDialogTest, CorrectedIntervalAfterARejectedOkStoresEveryEdit) {
  const Outcome outcome = RunGeneral([](ScriptedDialog& d) {
    d.Type(IDC_HOST, "pop.example.jp");
    d.Type(IDC_USER, "jiro");
    // Only the interval is checked on OK; the bad port does not hold the dialog open and ends up
    // as 0.
    d.Type(IDC_PORT, "abc");
    d.Type(IDC_POLLINGTIME, "1");
    d.Click(IDC_SPOOL_SJIS);
    // Shift-JIS bytes, which must reach Settings.Caption unchanged.
    d.Type(IDC_OFFLINE_CAPTION, "\x96\xa2\x90\xda\x91\xb1");  // 未接続
    d.Click(IDC_ALWAYSONTOP);
    d.Click(IDOK);
    // A failed ASSERT returns from this callback only, which keeps the steps below from acting on
    // a closed dialog; the checks after RunGeneral still run.
    ASSERT_TRUE(d.IsOpen());
    // Only the interval is typed again, so the other values checked below must have survived the
    // refused OK.
    d.Type(IDC_POLLINGTIME, "15");
    d.Click(IDOK);
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(Settings.HOST, "pop.example.jp");
  EXPECT_STREQ(Settings.USER, "jiro");
  EXPECT_EQ(Settings.Port, 0);  // not a number: 0, accepted
  EXPECT_EQ(Settings.PollingTime, 15);
  EXPECT_EQ(Settings.SpoolCode, 2);
  EXPECT_STREQ(Settings.Caption, "\x96\xa2\x90\xda\x91\xb1");
  EXPECT_EQ(Settings.AlwaysOnTop, 1);
  // The box comes from the first OK; the second must not add another.
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(GeneralDialogTest, EmptyServerAndLoginAreAccepted) {
  const Outcome outcome = RunGeneral([](ScriptedDialog& d) {
    d.Type(IDC_HOST, "");
    d.Type(IDC_USER, "");
    // The largest value a 16-bit port can hold, stored without being cut or wrapped.
    d.Type(IDC_PORT, "65535");
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(Settings.HOST, "");
  EXPECT_EQ(Settings.Port, 65535);
  // The profile is written only by the save-settings command.
  EXPECT_FALSE(std::filesystem::exists(profile_));
}

}  // namespace
