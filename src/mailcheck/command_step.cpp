// The five send steps: format the command, send it, post the reply step.
// The send result is not looked at; a dead connection shows at the receive.
#include <string>

#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/transfer.h"
#include "platform/core/window/messages.h"

namespace {

struct Command {
  UINT message;
  UINT next;
};

constexpr Command kCommands[] = {
    {PM_SEND_USER, PM_RECV_USER}, {PM_SEND_PASS, PM_RECV_PASS}, {PM_SEND_STAT, PM_RECV_STAT},
    {PM_SEND_QUIT, PM_RECV_QUIT}, {PM_SEND_TOP, PM_RECV_TOP},
    {PM_SEND_STLS, PM_RECV_STLS},
};

std::string CommandLine(UINT message, const MailCheck& check) {
  switch (message) {
    case PM_SEND_USER: return "USER " + check.user + "\r\n";
    case PM_SEND_PASS: return "PASS " + check.password + "\r\n";
    case PM_SEND_STAT: return "STAT\r\n";
    case PM_SEND_QUIT: return "QUIT\r\n";
    case PM_SEND_STLS: return "STLS\r\n";
    default: return "TOP " + std::to_string(check.topIndex + 1) + " 0\r\n";
  }
}

}  // namespace

void SendCommandStep(HWND window, UINT message, WPARAM, MailCheck* check) {
  for (const Command& command : kCommands) {
    if (command.message != message) continue;
    std::string line = CommandLine(message, *check);
    SendLine(check->serverSocket, line.c_str(), int(line.size()));
    PostMessage(window, command.next, 0, reinterpret_cast<LPARAM>(check));
    return;
  }
}
