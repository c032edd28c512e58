// The five single-line reply steps.
//
//   reply       "+OK"                    "-ERR" / other / failed receive
//   GREETING    PM_SEND_USER;            CHECKERR_CONNECT, PM_SEND_QUIT
//               PM_SEND_STLS with STLS
//   USER        PM_SEND_PASS             CHECKERR_USER,    PM_SEND_QUIT
//   PASS        PM_SEND_STAT             CHECKERR_PASS,    PM_SEND_QUIT
//   STAT        tables, PM_SEND_TOP;     CHECKERR_TRANSACTION, PM_SEND_QUIT
//               count 0: PM_SEND_QUIT
//   QUIT        CloseAndNotify           CHECKERR_TRANSACTION, CloseAndNotify
#include <algorithm>
#include <string_view>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/stat_count.h"
#include "mailcheck/tls_session.h"
#include "mailcheck/transfer.h"
#include "platform/core/window/messages.h"
#include "resources/texts.h"

namespace {

struct Reply {
  UINT message;
  UINT next;
  int error;
  const char* stepName;
};

constexpr Reply kReplies[] = {
    {PM_RECV_GREETING, PM_SEND_USER, CHECKERR_CONNECT, "CONNECT"},
    {PM_RECV_USER, PM_SEND_PASS, CHECKERR_USER, "USER"},
    {PM_RECV_PASS, PM_SEND_STAT, CHECKERR_PASS, "PASS"},
    {PM_RECV_STAT, PM_SEND_QUIT, CHECKERR_TRANSACTION, "STAT"},
    {PM_RECV_QUIT, 0, CHECKERR_TRANSACTION, "QUIT"},
};

// Tables are grown as the header steps fill them; a claimed count alone
// reserves no more than this.
constexpr int kReservedSlots = 4096;

void Post(HWND window, UINT message, MailCheck* check) {
  PostMessage(window, message, 0, reinterpret_cast<LPARAM>(check));
}

// "+OK" to STAT: the count, and for a non-empty mailbox the tables.
void TakeMessageCount(HWND window, const char* reply, MailCheck* check) {
  MessageCount = StatMessageCount(reply);
  if (MessageCount == 0) {
    Post(window, PM_SEND_QUIT, check);
    return;
  }
  std::size_t reserve = std::size_t(std::min(MessageCount, kReservedSlots));
  CurrentIds.emplace().reserve(reserve);
  PendingEntries.emplace().reserve(reserve);
  Post(window, PM_SEND_TOP, check);
}

}  // namespace

void ReceiveReplyStep(HWND window, UINT message, WPARAM, MailCheck* check) {
  const Reply* step = nullptr;
  for (const Reply& r : kReplies) {
    if (r.message == message) step = &r;
  }
  if (!step) return;

  char reply[kReplyLimit + 1];
  int n = ReceiveLine(check->serverSocket, reply, kReplyLimit);
  std::string_view text(reply);
  if (n < 0) {
    FailReceive(check, step->error, step->stepName);
  } else if (text.starts_with("+OK")) {
    if (message == PM_RECV_STAT) TakeMessageCount(window, reply, check);
    else if (message == PM_RECV_QUIT) CloseAndNotify(window, check);
    else Post(window, message == PM_RECV_GREETING && StlsAfterGreeting() ? PM_SEND_STLS : step->next, check);
    return;
  } else if (text.starts_with("-ERR")) {
    FailCheck(window, check, step->error, reply);
  } else {
    FailCheck(window, check, step->error, texts::kBadServerReply);
  }
  if (message == PM_RECV_QUIT) CloseAndNotify(window, check);
  else Post(window, PM_SEND_QUIT, check);
}
