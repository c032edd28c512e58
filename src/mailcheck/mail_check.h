// The one record of the mail check: the running check, what the run keeps
// from one check to the next, and its trace log.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mailcheck/command_send.h"
#include "mailcheck/fast_check.h"
#include "mailcheck/header_result.h"
#include "mailcheck/mail_entry.h"
#include "mailcheck/message_ids.h"
#include "mailcheck/reply_reader.h"
#include "mailcheck/sasl.h"
#include "mailcheck/trace_log.h"
#include "mailcheck/transfer.h"
#include "platform/core/types.h"
#include "platform/core/net/host_lookup.h"
#include "platform/core/net/tls.h"
#include "platform/core/net/winsock.h"
#include "platform/core/shell/shell_command.h"

// What started the check.
constexpr int TRIGGER_FIRST = 1;  // start-up, reconnect, password dialog
constexpr int TRIGGER_OPEN = 2;   // the user opened the icon
constexpr int TRIGGER_POLL = 3;   // the polling timer: no message boxes

constexpr int STATE_NONE = 0;      // idle; the last check failed or none ran
constexpr int STATE_ASKING = 1;    // the password dialog is open
constexpr int STATE_CHECKING = 2;  // PM_CONNECT to FinishCheck
constexpr int STATE_DONE = 3;      // idle; the last check succeeded, or the dialog closed

constexpr int CHECKERR_NONE = 0;
constexpr int CHECKERR_CONNECT = 1;      // connection failed, or the greeting was not "+OK"
constexpr int CHECKERR_SOCKET = 2;       // no socket could be made
constexpr int CHECKERR_HOST = 3;         // host not found
constexpr int CHECKERR_USER = 4;         // reply to USER failed or not "+OK"
constexpr int CHECKERR_PASS = 5;         // reply to PASS failed or not "+OK"
constexpr int CHECKERR_TRANSACTION = 6;  // reply to STAT, TOP or QUIT failed or not "+OK"
constexpr int CHECKERR_PASSWORD_COMMAND = 7;  // [Network] PasswordCommand gave no password

// A probe connection to each address in turn until one answers (else the
// last one is taken), then the working connection from that one on.
struct ConnectAttempts {
  std::vector<IN6_ADDR> addresses;
  std::size_t index = 0;  // the address being tried
  bool probing = true;
  bool started = false;   // its connect is under way
};

struct MailCheck {
  SOCKET serverSocket = INVALID_SOCKET;
  ReplyReader reader;    // the replies received on serverSocket
  ReceiveProgress receiving;  // the reply a step waits for
  std::string host;      // host name, dotted-decimal IPv4 or IPv6 address ("::1", "[::1]")
  std::string user;      // sent whole, up to the 255 bytes of the settings
  std::string password;
  HWND listWindow = nullptr;  // set and cleared by the list window
  int topIndex = 0;           // header steps run; the next TOP asks for topIndex + 1
  int nameWidth = 0;          // longest sender name, address and subject, in bytes
  int addressWidth = 0;
  int subjectWidth = 0;
  int trigger = 0;
  bool succeeded = false;  // the last finished check ended without error
  int state = STATE_NONE;
  int error = CHECKERR_NONE;
  // The first failure of the running check as the user would be told it: the
  // message-box text, or the log line's text for a failed receive.
  std::string failure;
  // A second line the failure carries: the password command's status, the
  // status of the server's SASL error challenge.
  std::string failureDetail;
  // The SHA-256 fingerprint of a certificate the check refused, so that the
  // command line can say how to trust it; empty otherwise.
  std::string refusedFingerprint;
  // A password dialog was asked for while the check ran; it opens at the end.
  bool passwordWanted = false;
  // The password command, then the look-up of host, while PM_LOOKUP waits
  // for them, and the loop's watch on the one it waits for.
  std::unique_ptr<ShellCommand> passwordCommand;
  std::unique_ptr<HostLookUp> lookUp;
  DescriptorWatchId lookUpWatch = 0;
  // The server's addresses while PM_MAKE_CONNECTION connects.
  ConnectAttempts connecting;
  // The TLS session's verdict on the server, once its handshake has ended.
  std::shared_ptr<const TlsVerifyResult> tls;
  // The command line going out (PM_SEND_REST).
  OutgoingCommand outgoing;
  // When the whole check must have ended (check_bounds.h).
  std::chrono::steady_clock::time_point deadline{};
  // The last TOP reply, read but not yet looked at: the send step after it
  // reads it while the server works on the new command.
  std::optional<ReceivedHeader> receivedHeader;
  AliasNames aliases;   // [Alias], read once the mailbox is known not to be empty
  FastCheckState fast;  // [Network] FastCheck 1
  SaslExchange sasl;    // [Network] Auth other than USER

  // Kept from check to check.
  // Messages in the mailbox by the last STAT reply; 0 after a failed check.
  int messageCount = 0;
  // Identities of the messages of the running check and of the last check
  // that ended without error.
  std::optional<MessageIdTable> currentIds;
  std::optional<MessageIdTable> previousIds;
  // The entries the running check builds, until the list takes them.
  std::optional<MailEntryTable> pendingEntries;
  // Messages of the last check that reached QUIT not seen by the check before.
  int newMailCount = 0;
  // The header results of the last fast check that ended without error with
  // a usable UIDL listing.
  std::optional<HeaderCache> lastCheckHeaders;
  // The server that left a CAPA unanswered: its later checks ask none.
  std::optional<CacheOwner> capaUnansweredBy;
  // LOGIN-DELAY as a CAPA of this session announced it: the least seconds
  // between two logins.
  std::optional<int> loginDelay;
  // GetTickCount at the end of the last check, which the delay counts from.
  std::optional<DWORD> lastCheckEnd;
  // A check asked for inside the delay waits for its end (login_delay.h).
  bool waitingForLoginDelay = false;
  TraceLog log;
};

// The record whose check runs on `window`: the window's data, which every
// step and command reaches the record by. The caller keeps it alive as long
// as the window.
void AttachCheck(HWND window, MailCheck* check);
MailCheck* CheckOf(HWND window);

// The check's connection, for the transfer.
inline Connection ConnectionOf(MailCheck& check) {
  return {check.log, check.serverSocket, check.reader, check.receiving};
}

// Starts a check of the window's record with the trigger: the first step is
// posted, or, inside the server's LOGIN-DELAY, once it has passed. Nothing
// starts while a check runs.
void StartCheck(HWND window, int trigger);

// Clears the per-check fields; the trigger stays as the starter set it.
void ResetCheck(MailCheck* check);

// Ends a check, successful or not: a successful one's identities become the
// previous ones (a failed one's are dropped); sets the state, caption and
// icon, and brings the password dialog back after a failed first check.
void FinishCheck(HWND window, MailCheck* check);

// The caption the last check's result calls for.
void ShowResultCaption(HWND window, const MailCheck* check);

// The program ends while the check runs: the connection is closed at once,
// without QUIT ("ERR: CHECK ENDED BY THE USER" in the log).
void EndCheckByUser(MailCheck* check);

// After QUIT: closes the connection, counts new mail, fills and places the
// list and notifies as the trigger and the settings say, then FinishCheck.
void CloseAndNotify(HWND window, MailCheck* check);
void CountNewMail(MailCheck* check);
