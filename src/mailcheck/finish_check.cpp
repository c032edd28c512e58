/*
 * Puts the state of a single check back to its start values and settles the outcome when the check
 * ends. FinishCheck uses check->error to keep or drop what was learned, then updates the caption
 * and icon. EndCheckByUser instead stops a running check on the spot and leaves the known headers
 * and ids alone.
 */
#include "mailcheck/check_steps.h"
#include "mailcheck/header_cache_file.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/password_command.h"
#include "mailcheck/program_calls.h"
#include "platform/core/window/descriptor_watch.h"
#include "platform/core/window/messages.h"
#include "platform/core/window/window.h"
#include "platform/core/net/winsock.h"

namespace {
constexpr int kCaptionSize = 256;
}  // namespace

// The socket handle is forgotten here, not closed, so closing it has to come first.
// lastCheckHeaders, previousIds and capaUnansweredBy are left alone, as they carry over to the
// next check.
void ResetCheck(MailCheck* check) {
  check->serverSocket = INVALID_SOCKET;
  check->receiving = ReceiveProgress{};
  check->topIndex = 0;
  check->nameWidth = 0;
  check->addressWidth = 0;
  check->subjectWidth = 0;
  check->error = CHECKERR_NONE;
  check->failure.clear();
  check->failureDetail.clear();
  check->refusedFingerprint.clear();
  check->passwordCommand.reset();
  CancelDescriptorWatch(check->lookUpWatch);
  check->lookUpWatch = 0;
  check->connecting = ConnectAttempts{};
  check->tls.reset();
  check->outgoing = OutgoingCommand{};
  check->receivedHeader.reset();
  check->aliases = AliasNames();
  check->fast = FastCheckState{};
  check->sasl = SaslExchange{};
}

void EndCheckByUser(MailCheck* check) {
  if (check->state != STATE_CHECKING) return;
  check->log.Write("ERR: CHECK ENDED BY THE USER\n");
  closesocket(check->serverSocket);
  check->serverSocket = INVALID_SOCKET;
  check->lookUp.reset();
  check->passwordCommand.reset();
  CancelDescriptorWatch(check->lookUpWatch);
  check->lookUpWatch = 0;
  check->outgoing = OutgoingCommand{};
  check->state = STATE_NONE;
  check->succeeded = false;
}

void ShowResultCaption(HWND window, const MailCheck* check) {
  char caption[kCaptionSize];
  Program().expandCaption(check, caption);
  SetWindowText(window, caption);
}

void FinishCheck(HWND window, MailCheck* check) {
  bool failed = check->error != CHECKERR_NONE;
  // New mail is counted against the last check that succeeded: a failed one
  // saw too little of the mailbox to be the reference.
  if (!failed) check->previousIds = std::move(check->currentIds);
  check->currentIds.reset();
  if (failed) {
    check->pendingEntries.reset();
  } else {
    KeepHeaderResults(check);
    SaveKnownHeaders(*check);
  }
  // Has to follow KeepHeaderResults, which reads the ids and fetched results emptied here.
  ReleaseListing(&check->fast);
  check->state = failed ? STATE_NONE : STATE_DONE;
  check->succeeded = !failed;
  if (failed) check->messageCount = 0;

  check->lastCheckEnd = GetTickCount();
  ShowResultCaption(window, check);
  Program().showStateIcon(window, check);

  // A password from a command is not the user's to type.
  const bool askAgain = check->trigger == TRIGGER_FIRST && failed && !UsesPasswordCommand();
  // A failure asks by itself only on the first check; passwordWanted asks whatever the outcome,
  // and is cleared so that one request posts one message.
  if (askAgain || check->passwordWanted) {
    check->passwordWanted = false;
    PostMessage(window, PM_ASKPASS, 0, 0);
  }
}
