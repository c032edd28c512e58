// The send steps: the command of the step's row, sent, then its reply step.
// The send result is not looked at; a dead connection shows at the receive.
#include <string>

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/transfer.h"

std::string UserCommand(const MailCheck& check) { return "USER " + check.user + "\r\n"; }
std::string PassCommand(const MailCheck& check) { return "PASS " + check.password + "\r\n"; }
std::string StatCommand(const MailCheck&) { return "STAT\r\n"; }
std::string QuitCommand(const MailCheck&) { return "QUIT\r\n"; }
std::string StlsCommand(const MailCheck&) { return "STLS\r\n"; }
std::string TopCommand(const MailCheck& check) { return "TOP " + std::to_string(check.topIndex + 1) + " 0\r\n"; }

void SendCommandStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  std::string line = step.command(*check);
  SendLine(check->serverSocket, line.c_str(), int(line.size()));
  GoOn(window, step.next, check);
}
