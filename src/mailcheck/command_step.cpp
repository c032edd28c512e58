// The send steps: the command of the step's row, sent, then its reply step.
#include <string>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_results.h"
#include "mailcheck/command_send.h"

std::string UserCommand(const MailCheck& check) { return "USER " + check.user + "\r\n"; }
std::string PassCommand(const MailCheck& check) { return "PASS " + check.password + "\r\n"; }
std::string StatCommand(const MailCheck&) { return "STAT\r\n"; }
std::string QuitCommand(const MailCheck&) { return "QUIT\r\n"; }
std::string StlsCommand(const MailCheck&) { return "STLS\r\n"; }
std::string TopCommand(const MailCheck& check) { return "TOP " + std::to_string(check.topIndex + 1) + " 0\r\n"; }
std::string CapaCommand(const MailCheck&) { return "CAPA\r\n"; }
std::string UidlCommand(const MailCheck&) { return "UIDL\r\n"; }
std::string LastUidlCommand(const MailCheck& check) { return "UIDL " + std::to_string(check.messageCount) + "\r\n"; }

namespace {

// Sends, then reads the header block the last TOP brought while the server
// works on the new command.
void Send(HWND window, const CheckStep& step, const std::string& commands, MailCheck* check) {
  SendCommand(window, check, commands, commands, step.next);
  ReadReceivedHeader(check);
}

}  // namespace

void SendCommandStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  Send(window, step, step.command(*check), check);
}

// Every reply asked for has been read when QUIT goes out: a byte still held
// belongs to a reply that answers nothing the check asked.
void SendQuitStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  if (!check->reader.Held().empty()) FailOutOfStep(check);
  Send(window, step, step.command(*check), check);
}

// The fast check asks the TOPs it still needs, pipelined or one by one.
void SendTopStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  Send(window, step, check->fast.active ? NextTopCommands(check) : step.command(*check), check);
}
