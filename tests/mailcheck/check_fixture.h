// A notifier-like window on the headless backend that runs the check's
// steps, with the settings' defaults, the trace log in a temporary directory
// and the check's program calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mailcheck/mail_check.h"
#include "platform/headless/headless.h"
#include "pop3_script_server/pop3_script.h"
#include "recording_program_calls.h"
#include "trace_log_capture.h"

class CheckFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a check with the trigger and the record's host, user (by default
  // "taro") and password "secret", and runs the queue until it is idle.
  void RunCheck(int trigger, const std::string& host = "127.0.0.1", const std::string& user = "taro");
  // Posts PM_ASKPASS and runs the queue until it is idle.
  void AskPassword();

  std::vector<std::string> BoxTexts() const;

  TraceLogCapture log_;
  MailCheck check_;  // traces into log_'s file
  HeadlessDesktop desktop_;
  HWND notifier_ = nullptr;
  HWND list_ = nullptr;  // a hidden window standing for the list window
};

// Greeting, USER taro and PASS secret, all answered "+OK".
Pop3Session LoggedIn();
// Logged in, STAT gives 0 messages, QUIT.
Pop3Session EmptyMailbox();
// A header block as TOP returns it.
std::string TopReply(const std::string& headers);
