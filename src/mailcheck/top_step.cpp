// PM_RECV_TOP: one message's header block, kept for the send step after it
// to read, so that reading it overlaps the server's work on the next command.
//
//   block received  -> topIndex + 1; PM_SEND_QUIT after the last message,
//                      else PM_SEND_TOP (fast check: PM_RECV_TOP while
//                      enough pipelined TOPs are in flight)
//   receive failed  -> CHECKERR_TRANSACTION, PM_SEND_QUIT
#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/message_results.h"
#include "mailcheck/transfer.h"

void ReceiveTopStep(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  ReadReceivedHeader(check);  // the block before, when no send came between
  const int index = check->fast.active ? NextTopReplyIndex(*check) : check->topIndex;
  // Each pipelined reply has its own time-out, counted from the one before.
  if (check->fast.active && !check->receiving.begun) RestartReplyTimeout(check->serverSocket);
  std::string block;
  switch (ReceiveMultiLine(ConnectionOf(*check), &block)) {
    case ListingOutcome::NotYet:
      ContinueWhenReady(window, step, check);
      return;
    case ListingOutcome::Received:
      break;
    default:
      FailReceive(check, step.error, step.name);
      GoOn(window, step.onFailure, check);
      return;
  }
  check->receivedHeader = ReceivedHeader{index, std::move(block)};
  check->topIndex += 1;
  UINT next = check->topIndex >= check->messageCount ? PM_SEND_QUIT : step.next;
  GoOn(window, check->fast.active ? AfterTopReply(check) : next, check);
}
